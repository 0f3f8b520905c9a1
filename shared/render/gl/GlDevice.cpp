/*
 * Draws Direct3D 7 style triangle lists with OpenGL 3.3. The setters only record into state_,
 * which checks the values; no GL state changes until a draw passes CanDraw and ApplyPipelineState
 * turns the record into GL calls, followed by UploadUniforms for the larger set of shader values.
 * Drawing and Clear go to target_, which is either the window (0) or the device's own framebuffer,
 * and Present copies the latter out. Textures and vertex buffers live in maps keyed by handles,
 * and the device owns the GL objects behind them. A GL context has to be current from Create until
 * the device is destroyed.
 */
#include "shared/render/gl/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "shared/math/Matrices.h"
#include "shared/math/Rotation.h"
#include "shared/render/gl/GlProgram.h"

namespace shared {
namespace {

// Eight floats give the 32-byte stride that MakeVertexArray describes and the sizes the upload
// calls compute. An extra member or padding would change what goes up to the card.
static_assert(sizeof(D3DVERTEX) == 8 * sizeof(float), "D3DVERTEX is uploaded as it is");

// A texture goes up in bands of about this many bytes.
constexpr std::size_t UploadBandBytes = std::size_t{1} << 20;

// D3DBLEND_ONE has no case of its own: it lands in the default together with values GL has no
// counterpart for here.
GLenum BlendFactor(std::uint32_t blend) {
    switch (blend) {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

// D3DCMP_LESSEQUAL is served by the default, so an unknown value also behaves as less-or-equal.
GLenum DepthFunc(std::uint32_t func) {
    switch (func) {
        case D3DCMP_NEVER:
            return GL_NEVER;
        case D3DCMP_LESS:
            return GL_LESS;
        case D3DCMP_EQUAL:
            return GL_EQUAL;
        case D3DCMP_GREATER:
            return GL_GREATER;
        case D3DCMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL:
            return GL_GEQUAL;
        case D3DCMP_ALWAYS:
            return GL_ALWAYS;
        default:
            return GL_LEQUAL;
    }
}

void Rgb(float out[3], const D3DCOLORVALUE& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
}

// Gives a unit vector even when the matrix scales: a transformed (0, 3, 4) has length 5 and
// becomes (0, 0.6, 0.8).
D3DVECTOR TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m) {
    const D3DVECTOR t = TransformVector(v, m);
    const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    // Written as a negated test so that NaN is caught as well as 0. A point light may come without
    // a direction, and this keeps the division below from putting NaN into its uniforms.
    if (!(length > 0)) return {0, 0, 1};
    return {t.x / length, t.y / length, t.z / length};
}

}  // namespace

// On failure returns null with the reason in error. The half-built device then goes through the
// destructor, which frees whatever Init had already made.
std::unique_ptr<GlDevice> GlDevice::Create(std::int32_t width, std::int32_t height,
                                           std::string& error, bool ownTarget) {
    if (width <= 0 || height <= 0) {
        error = "The render target needs a width and a height above 0.";
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(width, height));
    if (!device->Init(error, ownTarget)) return nullptr;
    return device;
}

// Chooses where later draws, clears and read-backs go. The own target is made on the first switch
// away from the window; if that fails, target_ stays as it was. Switching to the window keeps the
// own target and its contents, so switching back needs no new one.
void GlDevice::DrawIntoWindow(bool window) {
    if (!window && framebuffer_ == 0) {
        std::string error;
        if (!MakeOwnTarget(error)) return;
        // Has to be set before Clear, which binds target_; otherwise the window would be cleared
        // and the new buffers would keep undefined contents.
        target_ = framebuffer_;
        Clear({0, 0, Width(), Height()}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1);
        return;
    }
    target_ = window ? 0 : framebuffer_;
}

// Makes a framebuffer of the device's size with a colour and a depth renderbuffer. It leaves the
// caller's framebuffer bound as before and does not touch target_; the callers set that
// themselves.
bool GlDevice::MakeOwnTarget(std::string& error) {
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGenRenderbuffers(1, &colourBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width(), Height());
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width(), Height());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // The check looks at the framebuffer bound at this moment, so it must come before the old
    // binding is put back.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colourBuffer_);
    // Zero means "no own target" to DrawIntoWindow, Present and the destructor. With the names
    // reset, a later DrawIntoWindow(false) can try again and nothing is deleted twice.
    framebuffer_ = depthBuffer_ = colourBuffer_ = 0;
    error = "The render target with a depth buffer could not be made.";
    return false;
}

GlDevice::GlDevice(std::int32_t width, std::int32_t height) : state_(width, height) {}

// Does the part of construction that can fail. The version check comes first because the later
// calls, such as those for samplers and vertex arrays, rely on OpenGL 3.3.
bool GlDevice::Init(std::string& error, bool ownTarget) {
    // epoxy reports the version as ten times the major number plus the minor, so 3.3 is 33. OpenGL
    // ES is refused whatever its version.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = "OpenGL 3.3 or higher is needed.";
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    kind_ = RendererKindOf(renderer ? renderer : "");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked even without ownTarget, because DrawIntoWindow can still make renderbuffers of this
    // size later.
    if (Width() > maxSize || Height() > maxSize) {
        error = "The graphics card cannot render at this resolution.";
        return false;
    }

    // The index is the variant that ApplyPipelineState picks: 0 is the program without colour
    // keying, 1 the one with it.
    for (int keyed = 0; keyed < 2; ++keyed) {
        programs_[keyed] = GlProgram::Create(keyed == 1, error);
        if (!programs_[keyed]) return false;
    }
    program_ = programs_[1].get();

    if (ownTarget) {
        if (!MakeOwnTarget(error)) return false;
        target_ = framebuffer_;
    }

    glGenBuffers(1, &vertexBuffer_);
    vertexArray_ = MakeVertexArray(vertexBuffer_);

    glGenSamplers(1, &sampler_);
    // Coordinates outside 0..1 repeat the texture, so tu = 1.25 reads the same place as 0.25. The
    // filters are not set here because they follow the texture stage state at each draw.
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // The new target starts black with depth 1, like a fresh surface and depth buffer.
    Clear({0, 0, Width(), Height()}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1);
    return true;
}

// Returns a vertex array that reads D3DVERTEX from the given buffer: position at attribute 0,
// normal at 1, texture coordinates at 2. These numbers must match the inputs of the vertex shader.
std::uint32_t GlDevice::MakeVertexArray(std::uint32_t buffer) {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    // glVertexAttribPointer stores the buffer bound at the time of the call in the vertex array,
    // so the bind has to come before the pointers and can be undone after them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(D3DVERTEX));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(D3DVERTEX, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(D3DVERTEX, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(D3DVERTEX, tu)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return array;
}

// Needs the same GL context current, or one that shares objects with it. Handles given out by
// CreateTexture and CreateVertexBuffer end here too, released or not.
GlDevice::~GlDevice() {
    for (const auto& [handle, buffer] : buffers_) {
        glDeleteVertexArrays(1, &buffer.vertexArray);
        glDeleteBuffers(1, &buffer.vertexBuffer);
    }
    for (const auto& [handle, texture] : textures_)
        glDeleteTextures(1, &texture.name);
    // A name of 0 stands for an object that was never made, as when Init stopped early or the
    // device only drew into the window.
    if (sampler_) glDeleteSamplers(1, &sampler_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
}

// Binds target_ and applies the recorded viewport. In a target 480 high, a viewport with dwY = 100
// and dwHeight = 200 starts at GL row 480 - 100 - 200 = 180.
void GlDevice::BindTarget() const {
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    const D3DVIEWPORT7& vp = state_.Viewport();
    // D3D counts rows from the top, GL from the bottom.
    glViewport(static_cast<GLint>(vp.dwX),
               Height() - static_cast<GLint>(vp.dwY) - static_cast<GLint>(vp.dwHeight),
               static_cast<GLsizei>(vp.dwWidth), static_cast<GLsizei>(vp.dwHeight));
    glDepthRange(vp.dvMinZ, vp.dvMaxZ);
}

// Returns the current target as RGBA, top row first and fully opaque. It waits until the card has
// finished the drawing it reads.
RgbaImage GlDevice::ReadPixels() const {
    RgbaImage image;
    image.width = Width();
    image.height = Height();
    image.pixels.resize(static_cast<std::size_t>(Width()) * Height() * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    // The window has a back buffer while a framebuffer object has attachments; naming the wrong
    // kind is a GL error.
    glReadBuffer(target_ == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pixel buffer bound, GL would take the pointer given to glReadPixels as an offset into
    // that buffer.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(Width()) * 4;
    // GL delivers the bottom row first. At a height of 480, image row 0 comes from row 479 of
    // bottomUp and row 479 from row 0.
    for (std::int32_t y = 0; y < Height(); ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(Height() - 1 - y) * row, row,
                    image.pixels.data() + static_cast<std::size_t>(y) * row);
    // Draws leave the target's alpha alone and a window may not have any, so the value read back
    // means nothing and is replaced by opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

// Copies the device's own target over the given framebuffer, stretched to width by height. Without
// an own target there is nothing to copy and the call does nothing. Both sides count rows from the
// bottom, so no flip is needed.
void GlDevice::Present(std::int32_t width, std::int32_t height, std::uint32_t framebuffer) const {
    if (width <= 0 || height <= 0 || framebuffer_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The scissor test also cuts blits, so a rectangle left by other code would let only part of
    // the picture through.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the destination bound for reading and drawing, so that what the caller draws next
    // lands on top of the picture.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool GlDevice::BeginScene() {
    return state_.BeginScene();
}

bool GlDevice::EndScene() {
    // No flush: what is drawn over the scene (the game's HUD) joins it, and the present
    // or a read-back sends it all at once.
    return state_.EndScene();
}

// Clears the part of rect inside the viewport, in or out of a scene. Flags other than target and
// depth, such as stencil, are refused before anything is cleared; an empty area or no flags counts
// as success.
bool GlDevice::Clear(const D3DRECT& rect, std::uint32_t flags, D3DCOLOR colour, float z) {
    if ((flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) != 0) return false;
    const D3DRECT area = state_.ClipToViewport(rect);
    if (area.x2 == area.x1 || area.y2 == area.y1 || flags == 0) return true;
    BindTarget();
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, which is what limits it to the area.
    // Rows are turned over: in a target 480 high, y1 = 100 and y2 = 300 give a box from row 180,
    // 200 high.
    glScissor(area.x1, Height() - area.y2, area.x2 - area.x1, area.y2 - area.y1);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        // glClear obeys the write masks, and the last draw left alpha writes off and perhaps depth
        // writes too. Both masks are therefore opened for the buffers being cleared.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The colour is packed as 0xAARRGGBB: 0x00FF8000 gives red 1, green 128 / 255 = 0.502 and
        // blue 0. Its alpha byte is dropped and the target gets 1.
        glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(colour & 0xFF) / 255.0f, 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    // Left on, the test would also cut drawing by other code that follows the clear.
    glDisable(GL_SCISSOR_TEST);
    return true;
}

// Like the setters below, this only changes the record, so the order of the calls between two
// draws does not matter to GL. False means the state refused the value.
bool GlDevice::SetViewport(const D3DVIEWPORT7& viewport) {
    return state_.SetViewport(viewport);
}

bool GlDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix) {
    return state_.SetTransform(type, matrix);
}

bool GlDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    return state_.SetRenderState(state, value);
}

bool GlDevice::SetTextureStageState(std::int32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                    std::uint32_t value) {
    return state_.SetTextureStageState(stage, type, value);
}

bool GlDevice::SetLight(std::int32_t index, const D3DLIGHT7& light) {
    return state_.SetLight(index, light);
}

bool GlDevice::LightEnable(std::int32_t index, bool enable) {
    return state_.LightEnable(index, enable);
}

bool GlDevice::SetMaterial(const D3DMATERIAL7& material) {
    return state_.SetMaterial(material);
}

// Uploads a copy, so the image may go once this returns. A size beyond the card's limit, a pixel
// array that does not match the size or a GL error gives NoTexture.
TextureHandle GlDevice::CreateTexture(const RgbaImage& image, std::optional<D3DCOLOR> colourKey) {
    if (image.width <= 0 || image.height <= 0 || image.width > maxTextureSize_ ||
        image.height > maxTextureSize_)
        return NoTexture;
    const std::size_t texels = static_cast<std::size_t>(image.width) * image.height;
    if (image.pixels.size() != texels * 4) return NoTexture;

    // Forget errors left by others, so the upload's own can be told.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
        continue;
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 exists. Without this limit GL would expect a full mipmap chain and treat the
    // texture as incomplete under a mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With an unpack buffer bound, the null pointer below and the band pointer would be read as
    // offsets into it.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Up in bands through a small buffer, never a copy of the whole image. The alpha
    // channel holds only the key mark: 0 for keyed texels, 255 for the rest. Rows go up
    // top row first, so tv = 0 is the image's top as in D3D.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // A texture 1024 wide has rows of 4096 bytes, so a band is 1048576 / 4096 = 256 rows and a
    // height of 600 goes up as 256, 256 and 88. The lower bound of 1 keeps the loop moving if a
    // row is larger than a band.
    const std::int32_t bandRows =
        static_cast<std::int32_t>(std::max<std::size_t>(1, UploadBandBytes / rowBytes));
    std::vector<std::uint8_t> band(rowBytes *
                                   static_cast<std::size_t>(std::min(bandRows, image.height)));
    for (std::int32_t top = 0; top < image.height; top += bandRows) {
        const std::int32_t rows = std::min(bandRows, image.height - top);
        const std::uint8_t* from = image.pixels.data() + rowBytes * static_cast<std::size_t>(top);
        const std::size_t count = static_cast<std::size_t>(rows) * image.width;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = from + i * 4;
            std::uint8_t* q = band.data() + i * 4;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            const D3DCOLOR rgb = (D3DCOLOR{p[0]} << 16) | (D3DCOLOR{p[1]} << 8) | p[2];
            // Only the three colour bytes are compared: a key of 0xFF00FF or 0xFFFF00FF marks the
            // texel 255, 0, 255. The alpha of the source image is not used.
            q[3] = colourKey && rgb == (*colourKey & 0xFFFFFF) ? 0 : 255;
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, image.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        band.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return NoTexture;
    }
    // Passes over handles still in use and the one reserved for "no texture", which matters once
    // the counter has wrapped round.
    while (textures_.count(nextTexture_) != 0 || nextTexture_ == NoTexture)
        ++nextTexture_;
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = {name, colourKey.has_value()};
    return handle;
}

// An unknown or already released handle is ignored.
void GlDevice::ReleaseTexture(TextureHandle texture) {
    const auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
    // Draws after this are untextured. A handle left here could otherwise come to mean another
    // texture if its number were given out again.
    if (currentTexture_ == texture) currentTexture_ = NoTexture;
}

// Only stage 0 exists. NoTexture is accepted and makes later draws untextured; a refused handle
// leaves the current texture as it was.
bool GlDevice::SetTexture(std::int32_t stage, TextureHandle texture) {
    if (stage != 0) return false;
    if (texture != NoTexture && textures_.count(texture) == 0) return false;
    currentTexture_ = texture;
    return true;
}

// Sets all the GL state a draw relies on instead of trusting what is there, since other code draws
// in the same context. It leaves the chosen program, the streaming vertex array and its buffer
// bound, which DrawPrimitive builds on.
void GlDevice::ApplyPipelineState() {
    BindTarget();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // the target has no alpha to keep

    if (state_.RenderState(D3DRENDERSTATE_ZENABLE) != D3DZB_FALSE) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(DepthFunc(state_.RenderState(D3DRENDERSTATE_ZFUNC)));
        glDepthMask(state_.RenderState(D3DRENDERSTATE_ZWRITEENABLE) ? GL_TRUE : GL_FALSE);
    } else {
        // With the depth test off GL writes no depth either, so the write mask can stay as it is.
        glDisable(GL_DEPTH_TEST);
    }

    if (state_.RenderState(D3DRENDERSTATE_ALPHABLENDENABLE)) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(BlendFactor(state_.RenderState(D3DRENDERSTATE_SRCBLEND)),
                    BlendFactor(state_.RenderState(D3DRENDERSTATE_DESTBLEND)));
    } else {
        glDisable(GL_BLEND);
    }

    // Nothing is flipped between D3D's screen and GL's window, so the winding seen on
    // screen is GL's winding: CCW culling hides counter-clockwise triangles.
    switch (state_.RenderState(D3DRENDERSTATE_CULLMODE)) {
        case D3DCULL_CW:
            // Calling counter-clockwise triangles the front makes clockwise ones the back, and the
            // back is what gets culled.
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(GL_BACK);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            glCullFace(GL_BACK);
            break;
        default:
            glDisable(GL_CULL_FACE);
            break;
    }

    const auto found = textures_.find(currentTexture_);
    const bool textured = found != textures_.end();
    // The keyed program is used only if the bound texture was made with a key and keying is
    // switched on. A keyed texture with COLORKEYENABLE off is drawn by variant 0.
    const int variant =
        textured && found->second.keyed && state_.RenderState(D3DRENDERSTATE_COLORKEYENABLE) ? 1
                                                                                             : 0;
    program_ = programs_[variant].get();
    program_->Use();
    glBindVertexArray(vertexArray_);
    // A vertex array does not remember the GL_ARRAY_BUFFER binding, so the buffer is bound
    // separately for the uploads in DrawPrimitive.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textured ? found->second.name : 0);
    // A bound sampler overrides the filter and wrap settings of the texture itself, so one sampler
    // serves all textures.
    glBindSampler(0, sampler_);
    const bool magLinear = state_.TextureStageState(D3DTSS_MAGFILTER) != D3DTFG_POINT;
    const bool minLinear = state_.TextureStageState(D3DTSS_MINFILTER) != D3DTFN_POINT;
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, minLinear ? GL_LINEAR : GL_NEAREST);

    const GlUniforms& u = program_->Uniforms();
    // These two depend on the current texture, and choosing a texture does not raise the state's
    // revision. They are therefore set at each draw, outside UploadUniforms.
    glUniform1i(u.useTexture, textured ? 1 : 0);
    glUniform1i(u.textureKeyed, textured && found->second.keyed ? 1 : 0);
    UploadUniforms(variant);
}

// Sends matrices, lighting switches, material and lights to the program in use. glUniform calls
// act on the current program, so Use must have run for this variant first.
void GlDevice::UploadUniforms(int variant) {
    // Uniform values belong to a program, hence one revision for each variant. If variant 0 was
    // uploaded at revision 7 and variant 1 at 5, a switch to variant 1 at revision 7 uploads
    // again, while going back to 0 does not.
    if (uploadedRevision_[variant] == state_.Revision()) return;
    uploadedRevision_[variant] = state_.Revision();
    const GlUniforms& u = program_->Uniforms();

    const D3DMATRIX& view = state_.Transform(D3DTRANSFORMSTATE_VIEW);
    const D3DMATRIX worldView = MatrixMultiply(state_.Transform(D3DTRANSFORMSTATE_WORLD), view);
    const D3DMATRIX worldViewProjection =
        MatrixMultiply(worldView, state_.Transform(D3DTRANSFORMSTATE_PROJECTION));
    const D3DMATRIX normal = NormalMatrix(worldView);
    // D3D multiplies row vectors from the left and stores rows one after another. Passed without
    // transposing, GL reads those rows as columns, which gives the same result for a matrix times
    // a column vector.
    glUniformMatrix4fv(u.worldViewProjection, 1, GL_FALSE, &worldViewProjection.m[0][0]);
    glUniformMatrix4fv(u.worldView, 1, GL_FALSE, &worldView.m[0][0]);
    // glUniformMatrix3fv wants nine floats without gaps, so the fourth column of each row has to
    // be left out.
    const float normal3[9] = {normal.m[0][0], normal.m[0][1], normal.m[0][2],
                              normal.m[1][0], normal.m[1][1], normal.m[1][2],
                              normal.m[2][0], normal.m[2][1], normal.m[2][2]};
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal3);

    glUniform1i(u.lighting, state_.RenderState(D3DRENDERSTATE_LIGHTING) ? 1 : 0);
    glUniform1i(u.specularEnable, state_.RenderState(D3DRENDERSTATE_SPECULARENABLE) ? 1 : 0);
    glUniform1i(u.colourKeyEnable, state_.RenderState(D3DRENDERSTATE_COLORKEYENABLE) ? 1 : 0);
    const D3DCOLOR ambient = state_.RenderState(D3DRENDERSTATE_AMBIENT);
    glUniform3f(u.globalAmbient, static_cast<float>((ambient >> 16) & 0xFF) / 255.0f,
                static_cast<float>((ambient >> 8) & 0xFF) / 255.0f,
                static_cast<float>(ambient & 0xFF) / 255.0f);

    const D3DMATERIAL7& m = state_.Material();
    glUniform4f(u.matDiffuse, m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a);
    glUniform3f(u.matAmbient, m.ambient.r, m.ambient.g, m.ambient.b);
    glUniform3f(u.matSpecular, m.specular.r, m.specular.g, m.specular.b);
    glUniform3f(u.matEmissive, m.emissive.r, m.emissive.g, m.emissive.b);
    glUniform1f(u.matPower, m.power);

    const std::vector<ActiveLight> lights = state_.ActiveLights();
    const auto count = static_cast<GLsizei>(lights.size());
    // ActiveLights returns at most MaxActiveLights entries, which is what keeps the loop below
    // inside these arrays.
    GLint type[MaxActiveLights] = {};
    float position[MaxActiveLights][3] = {}, direction[MaxActiveLights][3] = {};
    float diffuse[MaxActiveLights][3] = {}, specular[MaxActiveLights][3] = {},
          ambientLight[MaxActiveLights][3] = {};
    float range[MaxActiveLights] = {}, attenuation[MaxActiveLights][3] = {},
          spot[MaxActiveLights][3] = {};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const D3DLIGHT7& l = lights[i].light;
        type[i] = l.dltType;
        // Lights are moved into view space, the space that worldView brings the vertices to, so
        // that both can be combined directly.
        const D3DVECTOR p = TransformPoint(l.dvPosition, view);
        position[i][0] = p.x;
        position[i][1] = p.y;
        position[i][2] = p.z;
        const D3DVECTOR d = TransformDirection(l.dvDirection, view);
        direction[i][0] = d.x;
        direction[i][1] = d.y;
        direction[i][2] = d.z;
        Rgb(diffuse[i], l.dcvDiffuse);
        Rgb(specular[i], l.dcvSpecular);
        Rgb(ambientLight[i], l.dcvAmbient);
        range[i] = l.dvRange;
        attenuation[i][0] = l.dvAttenuation0;
        attenuation[i][1] = l.dvAttenuation1;
        attenuation[i][2] = l.dvAttenuation2;
        // Theta and Phi are whole cone angles, so half of each is the angle from the axis. A Phi
        // of 90 degrees gives cos 45 = 0.707, ready to compare with a dot product.
        spot[i][0] = std::cos(l.dvTheta / 2);
        spot[i][1] = std::cos(l.dvPhi / 2);
        spot[i][2] = l.dvFalloff;
    }
    glUniform1i(u.lightCount, count);
    // The arrays from an earlier upload may stay in the program, since a light count of 0 has
    // already been sent.
    if (count == 0) return;
    glUniform1iv(u.lightType, count, type);
    glUniform3fv(u.lightPosition, count, &position[0][0]);
    glUniform3fv(u.lightDirection, count, &direction[0][0]);
    glUniform3fv(u.lightDiffuse, count, &diffuse[0][0]);
    glUniform3fv(u.lightSpecular, count, &specular[0][0]);
    glUniform3fv(u.lightAmbient, count, &ambientLight[0][0]);
    glUniform1fv(u.lightRange, count, range);
    glUniform3fv(u.lightAttenuation, count, &attenuation[0][0]);
    glUniform3fv(u.lightSpot, count, &spot[0][0]);
}

// Draws from the caller's memory, which is copied into the streaming buffer before the call
// returns. False means the state refused the draw; a list too short for one triangle succeeds
// without drawing.
bool GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, std::int32_t count) {
    if (!state_.CanDraw(type, vertices, count)) return false;
    // Vertices that do not fill a triangle are dropped: of 8 given, 6 are uploaded and drawn.
    const std::int32_t used = count - count % 3;
    if (used == 0) return true;
    ApplyPipelineState();
    // Unit 0 is where ApplyPipelineState bound the texture and the sampler.
    glUniform1i(program_->Uniforms().texture, 0);
    const auto bytes = static_cast<GLsizeiptr>(sizeof(D3DVERTEX) * static_cast<std::size_t>(used));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan the last batch
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices);
    glDrawArrays(GL_TRIANGLES, 0, used);
    return true;
}

// Copies the vertices into a buffer with its own vertex array. A count of 0 is allowed, even with
// a null pointer, and still yields a handle.
VertexBufferHandle GlDevice::CreateVertexBuffer(const D3DVERTEX* vertices, std::int32_t count) {
    if (count < 0 || (count > 0 && vertices == nullptr)) return NoVertexBuffer;
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
        ;  // errors of other code are not this call's
    Buffer buffer;
    buffer.count = count;
    glGenBuffers(1, &buffer.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(D3DVERTEX) * static_cast<std::size_t>(count)),
                 vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteBuffers(1, &buffer.vertexBuffer);
        return NoVertexBuffer;
    }
    // Made only after the upload succeeded, so the failure path above has just the buffer to
    // delete.
    buffer.vertexArray = MakeVertexArray(buffer.vertexBuffer);
    const VertexBufferHandle handle = nextBuffer_++;
    buffers_[handle] = buffer;
    return handle;
}

void GlDevice::ReleaseVertexBuffer(VertexBufferHandle handle) {
    const auto found = buffers_.find(handle);
    if (found == buffers_.end()) return;
    glDeleteVertexArrays(1, &found->second.vertexArray);
    glDeleteBuffers(1, &found->second.vertexBuffer);
    buffers_.erase(found);
}

// Replaces the whole contents; the count must equal the one given at creation. The vertex array
// stays valid because it refers to the buffer's name, which does not change with the new storage.
bool GlDevice::UpdateVertexBuffer(VertexBufferHandle handle, const D3DVERTEX* vertices,
                                  std::int32_t count) {
    const auto found = buffers_.find(handle);
    if (found == buffers_.end() || count != found->second.count || (count > 0 && !vertices))
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, found->second.vertexBuffer);
    // New storage, so draws still pending keep the old vertices without a wait.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(D3DVERTEX) * static_cast<std::size_t>(count)),
                 vertices, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    return true;
}

// Draws count vertices from start on without uploading any. The range must lie inside the buffer,
// and CanDraw's limit on the count holds here as well, so a larger buffer has to be drawn in
// several calls.
bool GlDevice::DrawPrimitiveVB(D3DPRIMITIVETYPE type, VertexBufferHandle handle, std::int32_t start,
                               std::int32_t count) {
    const auto found = buffers_.find(handle);
    if (found == buffers_.end() || !InBuffer(start, count, std::size_t(found->second.count)))
        return false;
    // The same refusals as DrawPrimitive; the pointer only stands for "vertices given".
    static const D3DVERTEX given{};
    if (!state_.CanDraw(type, &given, count)) return false;
    const std::int32_t used = count - count % 3;
    if (used == 0) return true;
    ApplyPipelineState();
    glUniform1i(program_->Uniforms().texture, 0);
    // Must follow ApplyPipelineState, which binds the streaming vertex array; the other way round
    // the draw would read the wrong buffer.
    glBindVertexArray(found->second.vertexArray);
    glDrawArrays(GL_TRIANGLES, start, used);
    glBindVertexArray(vertexArray_);
    return true;
}

}  // namespace shared
