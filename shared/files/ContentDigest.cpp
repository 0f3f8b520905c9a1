#include "shared/files/ContentDigest.h"

#include <cerrno>
#include <charconv>

#include <unistd.h>

namespace shared {

void DigestBuilder::Add(std::string_view bytes) {
    for (const char c : bytes) {
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= 1099511628211ull;
    }
    size_ += static_cast<std::int64_t>(bytes.size());
}

Digest DigestOf(std::string_view bytes) {
    DigestBuilder builder;
    builder.Add(bytes);
    return builder.Result();
}

Digest DigestOfDescriptor(int fd) {
    DigestBuilder builder;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        if (n == 0) break;
        builder.Add(std::string_view(buffer, static_cast<std::size_t>(n)));
        at += n;
    }
    return builder.Result();
}

std::string DigestText(const Digest& digest) {
    if (!digest.Known()) return {};
    char hex[17];
    const auto end = std::to_chars(hex, hex + 16, digest.hash, 16).ptr;
    const std::string digits(hex, end);
    return std::to_string(digest.size) + ":" + std::string(16 - digits.size(), '0') + digits;
}

Digest DigestFromText(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || text.size() != colon + 17) return {};
    Digest digest;
    const char* sizeEnd = text.data() + colon;
    const char* end = text.data() + text.size();
    const auto size = std::from_chars(text.data(), sizeEnd, digest.size);
    const auto hash = std::from_chars(sizeEnd + 1, end, digest.hash, 16);
    if (size.ec != std::errc() || size.ptr != sizeEnd || digest.size < 0 ||
        hash.ec != std::errc() || hash.ptr != end)
        return {};
    return digest;
}

}  // namespace shared
