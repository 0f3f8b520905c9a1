// 2D drawing into an OpenGL framebuffer in its pixels (top row 0): text rendered with
// SDL2_ttf, lines and a stretched image, drawn over what the framebuffer holds. Needs
// its GL context current for every call and while it is destroyed; owns its GL objects
// and the font.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "game/runtime/Services.h"
#include "shared/render/Device.h"

namespace bolto {

// The full-screen font: Liberation Mono Bold, 24 pt at 96 DPI.
inline constexpr int FontPoints = 24;
inline constexpr int FontDpi = 96;

// The file of Liberation Mono Bold found through fontconfig; empty when there is none.
std::string MonoBoldFontFile();

// Windows-1252 bytes as UTF-8 (the game's texts and names are 8-bit).
std::string Cp1252ToUtf8(std::string_view text);

// The font opened on a thread of its own, for a start that has other work meanwhile
// (the window and its context): TTF_Init, the fontconfig lookup, the font at its size
// and the glyphs of the round's texts rendered once. Nothing else may use SDL_ttf
// until Take; the destructor waits for the thread.
class FontLoader {
  public:
    FontLoader();
    ~FontLoader();
    FontLoader(const FontLoader&) = delete;
    FontLoader& operator=(const FontLoader&) = delete;
    // Waits for the thread: the font, or nullptr with error set. Only once.
    TTF_Font* Take(std::string& error);

  private:
    TTF_Font* font_ = nullptr;
    std::string error_;
    bool taken_ = false;
    std::thread thread_;  // last: it starts once the members it writes are made
};

class Painter2D {
  public:
    // nullptr with error set when the program or the font cannot be made. The font is
    // the loader's when one is given.
    static std::unique_ptr<Painter2D> Create(std::string& error, FontLoader* fonts = nullptr);
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    // The framebuffer drawn into and its size.
    void SetTarget(std::uint32_t framebuffer, std::int32_t width, std::int32_t height);

    void Text(std::int32_t x, std::int32_t y, std::string_view text, Rgb colour);
    // Width in pixels of the text in the font; 0 when it cannot be measured.
    std::int32_t TextWidth(std::string_view text) const;
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Rgb colour);
    void StretchImage(const shared::RgbaImage& image);

  private:
    struct TextTexture {
        std::uint32_t name = 0;
        std::int32_t width = 0, height = 0;
    };

    Painter2D() = default;
    bool Init(std::string& error, FontLoader* fonts);
    void Begin();
    // Two triangles covering the pixel rectangle, textured from (0, 0) to (1, 1).
    void DrawQuad(float x0, float y0, float x1, float y1, std::uint32_t texture, Rgb colour);
    const TextTexture* TextureOf(const std::string& text, Rgb colour);

    TTF_Font* font_ = nullptr;
    std::uint32_t program_ = 0;
    std::uint32_t vertexArray_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::int32_t targetLoc_ = -1, colourLoc_ = -1, useTextureLoc_ = -1, textureLoc_ = -1;
    std::int32_t fromLoc_ = -1, toLoc_ = -1;
    std::uint32_t framebuffer_ = 0;
    std::int32_t width_ = 0, height_ = 0;
    // Recently drawn texts, most recent first; a frame's HUD texts stay here.
    using Key = std::pair<std::string, std::uint32_t>;
    std::list<std::pair<Key, TextTexture>> recent_;
};

}  // namespace bolto
