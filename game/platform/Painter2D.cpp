/*
 * Turns texts, lines and images into OpenGL draws with one shader program and one static vertex
 * buffer. FontLoader can open the font on its own thread; Create then takes it over, or opens one
 * itself, and builds the GL objects through Init. SetTarget must follow before anything shows, as
 * the draws return early while the width is 0. Each draw goes through Begin, which sets the GL
 * state it relies on because the same context also serves other drawing. Texts become textures
 * kept in a short most-recent-first list, so a text repeated from frame to frame is rendered only
 * once while it stays there.
 */
#include "game/platform/Painter2D.h"

#include "game/runtime/HelperThread.h"
#include "shared/text/CodePage.h"

#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <array>

namespace bolto {
namespace {

// Every shape is a corner set of the static buffer (0 or 1 per axis) placed between two
// pixel points (top row 0); the corners are the texture coordinates too.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec2 uTarget;
uniform vec2 uFrom;
uniform vec2 uTo;
out vec2 vTexCoord;
void main() {
    vec2 position = mix(uFrom, uTo, aCorner);
    gl_Position = vec4(position.x / uTarget.x * 2.0 - 1.0, 1.0 - position.y / uTarget.y * 2.0, 0.0, 1.0);
    vTexCoord = aCorner;
}
)";

// One program serves all shapes: with uUseTexture the texel is multiplied by uColour and keeps its
// own alpha, without it the colour is drawn opaque.
constexpr const char* FragmentSource = R"(#version 330 core
in vec2 vTexCoord;
uniform vec3 uColour;
uniform bool uUseTexture;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = uUseTexture ? texture(uTexture, vTexCoord) * vec4(uColour, 1.0) : vec4(uColour, 1.0);
}
)";

// TextureOf drops the least recently used text beyond this number. A frame with more different
// texts than this would render texts anew each time.
constexpr std::size_t MaxCachedTexts = 64;

// The static buffer: a quad's two triangles from its first vertex, then a line's two ends.
constexpr float Corners[8][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {1, 1}};
// Offsets and counts in vertices, not bytes: 0 to 5 are the quad, 6 and 7 the line. They have to
// change together with Corners.
constexpr GLint QuadFirst = 0, QuadCount = 6, LineFirst = 6, LineCount = 2;

// Returns 0 with error set on failure, after deleting the shader; otherwise the caller owns the
// shader. The log is cut to the array, whose last byte stays a terminator.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("2D shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The colour half of the cache key, 0x00RRGGBB: red 255, green 128, blue 0 gives 0xFF8000. Alpha
// is left out because texts are always rendered with alpha 255.
std::uint32_t Pack(Rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace

// The path belongs to the matched pattern, so it is copied into the string before that pattern is
// destroyed. Each early return gives the empty string, which OpenFont reports as an error.
std::string MonoBoldFontFile() {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Mono:bold"));
    if (!pattern) return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::string Cp1252ToUtf8(std::string_view text) {
    // The five bytes Windows-1252 leaves undefined are drawn as '?'.
    std::string bytes(text);
    // Replaced before the conversion, one byte for one, so the shared converter never meets an
    // undefined byte.
    for (char& ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) ch = '?';
    }
    return shared::Cp1252ToUtf8(bytes);
}

namespace {

// Runs on the loader's thread or on the caller's, so it reports only through error and the result.
// The caller owns the font.
TTF_Font* OpenFont(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("TTF_Init: ") + TTF_GetError();
        return nullptr;
    }
    const std::string fontFile = MonoBoldFontFile();
    if (fontFile.empty()) {
        error = "Liberation Mono Bold was not found.";
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontDPI(fontFile.c_str(), FontPoints, FontDpi, FontDpi);
    if (!font) error = std::string("TTF_OpenFontDPI: ") + TTF_GetError();
    return font;
}

}  // namespace

FontLoader::FontLoader()
    : thread_([this] {
          font_ = OpenFont(error_);
          if (!font_) return;
          // The glyphs of the round's texts into the font's cache.
          if (SDL_Surface* warm = TTF_RenderUTF8_Blended(
                  font_, "Time: 0123456789 Score Bullets WELCOME TO BOLTO Level reloaded",
                  {255, 255, 255, 255}))
              SDL_FreeSurface(warm);
      }) {
    // Started last in the constructor's list, the thread may already be running here; font_ and
    // error_ must not be read before it is joined.
    KeepOffThisCpu(thread_);
}

// A font that nobody took is closed here; after Take it belongs to the taker and is left alone.
FontLoader::~FontLoader() {
    AllowEveryCpu(thread_);
    if (thread_.joinable()) thread_.join();
    if (!taken_ && font_) TTF_CloseFont(font_);
}

// The join is what makes font_ and error_ readable on this thread. A failed load counts as taken
// too, so a second call reports that instead of the first error.
TTF_Font* FontLoader::Take(std::string& error) {
    AllowEveryCpu(thread_);
    if (thread_.joinable()) thread_.join();
    if (taken_) {
        error = "The font was taken already.";
        return nullptr;
    }
    taken_ = true;
    if (!font_) error = error_;
    return font_;
}

// When Init fails, the half-made painter is destroyed on return, and its destructor frees whatever
// Init had made by then.
std::unique_ptr<Painter2D> Painter2D::Create(std::string& error, FontLoader* fonts) {
    std::unique_ptr<Painter2D> painter(new Painter2D);
    if (!painter->Init(error, fonts)) return nullptr;
    return painter;
}

// The GL context must be current already. Members are filled in as they are made, so a return
// half-way leaves the rest at 0 for the destructor to skip.
bool Painter2D::Init(std::string& error, FontLoader* fonts) {
    font_ = fonts ? fonts->Take(error) : OpenFont(error);
    if (!font_) return false;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion; they go when the program does, so the
    // destructor has just the program to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "The 2D shader program did not link.";
        return false;
    }
    targetLoc_ = glGetUniformLocation(program_, "uTarget");
    colourLoc_ = glGetUniformLocation(program_, "uColour");
    useTextureLoc_ = glGetUniformLocation(program_, "uUseTexture");
    textureLoc_ = glGetUniformLocation(program_, "uTexture");
    fromLoc_ = glGetUniformLocation(program_, "uFrom");
    toLoc_ = glGetUniformLocation(program_, "uTo");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array remembers the attribute's layout and its buffer, so a draw needs only to
    // bind the array again.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

Painter2D::~Painter2D() {
    for (const auto& entry : recent_)
        glDeleteTextures(1, &entry.second.name);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (program_) glDeleteProgram(program_);
    if (font_) TTF_CloseFont(font_);
}

void Painter2D::SetTarget(std::uint32_t framebuffer, std::int32_t width, std::int32_t height) {
    framebuffer_ = framebuffer;
    width_ = width;
    height_ = height;
}

// Sets everything a 2D draw depends on, since other drawing in the context may have left depth
// tests, masks or a scissor behind. The target's size goes in each time because SetTarget only
// stores it.
void Painter2D::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    // Colour is mixed by the source's alpha while the target's alpha stays as it was: at alpha
    // 0.5, white over black gives mid grey, and an opaque target remains opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(program_);
    glUniform2f(targetLoc_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(textureLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on unit 0 would override the filters set on the textures here.
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void Painter2D::DrawQuad(float x0, float y0, float x1, float y1, std::uint32_t texture,
                         Rgb colour) {
    Begin();
    glUniform2f(fromLoc_, x0, y0);
    glUniform2f(toLoc_, x1, y1);
    glUniform3f(colourLoc_, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
    // Texture name 0 selects the plain colour.
    glUniform1i(useTextureLoc_, texture != 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, QuadFirst, QuadCount);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Blending and depth writes are put back for the drawing that follows; the depth test and
    // culling stay off.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// The result points into recent_ and holds until the entry is evicted by later texts, so it is
// used at once and not stored. Null means the text could not be rendered, and nothing is cached
// then.
const Painter2D::TextTexture* Painter2D::TextureOf(const std::string& text, Rgb colour) {
    const Key key{text, Pack(colour)};
    for (auto it = recent_.begin(); it != recent_.end(); ++it) {
        if (it->first == key) {
            // Splicing relinks the node without copying it, so the text moves to the front and its
            // texture keeps its place in memory.
            recent_.splice(recent_.begin(), recent_, it);
            return &recent_.front().second;
        }
    }
    // A new text takes its time on this thread (and the first one the 2D program's set-up
    // in the driver): what was drawn so far goes to the rasterizer meanwhile.
    glFlush();
    const std::string utf8 = Cp1252ToUtf8(text);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font_, utf8.c_str(), {colour.r, colour.g, colour.b, 255});
    if (!rendered) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A, the order the upload
    // below names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture made;
    made.width = rgba->w;
    made.height = rgba->h;
    glGenTextures(1, &made.name);
    glBindTexture(GL_TEXTURE_2D, made.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows. The length is in pixels: a surface 5 wide with a pitch of 32 bytes has
    // rows of 8. It goes back to 0 after the upload, or later uploads would read with this stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The quad has exactly the texture's size, so each texel meets one pixel and filtering could
    // only blur it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    SDL_FreeSurface(rgba);
    recent_.emplace_front(key, made);
    // The new entry is at the front and the 65th in the list at most, so dropping one from the
    // back is enough and never hits the text just made.
    if (recent_.size() > MaxCachedTexts) {
        glDeleteTextures(1, &recent_.back().second.name);
        recent_.pop_back();
    }
    return &recent_.front().second;
}

// The point is the top left corner of the text. One that cannot be rendered is skipped silently.
void Painter2D::Text(std::int32_t x, std::int32_t y, std::string_view text, Rgb colour) {
    if (text.empty() || width_ <= 0) return;
    const TextTexture* texture = TextureOf(std::string(text), colour);
    if (!texture) return;
    // The glyphs carry the colour; the quad draws them white-modulated.
    DrawQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + texture->width),
             static_cast<float>(y + texture->height), texture->name, White);
}

// Measures without rendering, so it neither fills the cache nor needs a target. It converts the
// text as TextureOf does, which keeps the width equal to what is drawn.
std::int32_t Painter2D::TextWidth(std::string_view text) const {
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font_, Cp1252ToUtf8(text).c_str(), &width, &height) != 0) return 0;
    return width;
}

void Painter2D::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                     Rgb colour) {
    if (width_ <= 0) return;
    Begin();
    // The line is opaque, so Begin's blending is not needed and stays off afterwards, as after
    // DrawQuad.
    glDisable(GL_BLEND);
    // Through the pixel centres.
    glUniform2f(fromLoc_, x0 + 0.5f, y0 + 0.5f);
    glUniform2f(toLoc_, x1 + 0.5f, y1 + 0.5f);
    glUniform3f(colourLoc_, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
    glUniform1i(useTextureLoc_, 0);
    glDrawArrays(GL_LINES, LineFirst, LineCount);
    glDepthMask(GL_TRUE);
}

// The size test keeps the upload from reading past the pixels: 640 by 480 needs exactly 1228800
// bytes. The texture lives for this one call, so each call uploads the image again.
void Painter2D::StretchImage(const shared::RgbaImage& image) {
    if (width_ <= 0 || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Opaque copy: blending off inside DrawQuad would need a flag; alpha 255 is what
    // bitmaps give, so blending leaves it unchanged.
    DrawQuad(0, 0, static_cast<float>(width_), static_cast<float>(height_), texture, White);
    // Deleting right after the draw is allowed: the driver keeps the storage until the queued draw
    // has used it.
    glDeleteTextures(1, &texture);
}

}  // namespace bolto
