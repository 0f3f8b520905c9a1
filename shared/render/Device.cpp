/*
 * Provides the parts of Device that need no graphics backend: telling software renderers by name,
 * and vertex buffers kept in memory. Each buffer is a map entry under its handle, filled on
 * creation, overwritten in place by an update and erased on release. Drawing one checks the range
 * and passes a pointer into the kept copy to the virtual DrawPrimitive, whose own checks then
 * decide.
 */
#include "shared/render/Device.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace shared {

RendererKind RendererKindOf(std::string_view rendererName) {
    std::string lower(rendererName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(software) != std::string::npos) return RendererKind::Software;
    return RendererKind::Hardware;
}

bool Device::GetViewport(D3DVIEWPORT7&) const {
    return false;
}

VertexBufferHandle Device::CreateVertexBuffer(const D3DVERTEX* vertices, std::int32_t count) {
    // A null pointer is accepted with count 0, which makes an empty buffer with a real handle.
    if (count < 0 || (count > 0 && vertices == nullptr)) return NoVertexBuffer;
    const VertexBufferHandle handle = nextKeptBuffer_++;
    keptBuffers_[handle].assign(vertices, vertices + count);
    return handle;
}

void Device::ReleaseVertexBuffer(VertexBufferHandle buffer) {
    keptBuffers_.erase(buffer);
}

bool Device::UpdateVertexBuffer(VertexBufferHandle buffer, const D3DVERTEX* vertices,
                                std::int32_t count) {
    const auto found = keptBuffers_.find(buffer);
    if (found == keptBuffers_.end() || count < 0 ||
        static_cast<std::size_t>(count) != found->second.size() || (count > 0 && !vertices))
        return false;
    std::copy(vertices, vertices + count, found->second.begin());
    return true;
}

bool Device::DrawPrimitiveVB(D3DPRIMITIVETYPE type, VertexBufferHandle buffer, std::int32_t start,
                             std::int32_t count) {
    const std::vector<D3DVERTEX>* kept = KeptVertices(buffer);
    if (!kept || !InBuffer(start, count, kept->size())) return false;
    return DrawPrimitive(type, kept->data() + start, count);
}

const std::vector<D3DVERTEX>* Device::KeptVertices(VertexBufferHandle buffer) const {
    const auto found = keptBuffers_.find(buffer);
    return found == keptBuffers_.end() ? nullptr : &found->second;
}

bool Device::InBuffer(std::int32_t start, std::int32_t count, std::size_t size) {
    // Signs are tested before the casts: start -1 with count 2 would otherwise wrap round to 1 and
    // pass. For size 6, start 3 with count 3 fits, start 4 does not.
    return start >= 0 && count >= 0 &&
           static_cast<std::size_t>(start) + static_cast<std::size_t>(count) <= size;
}

}  // namespace shared
