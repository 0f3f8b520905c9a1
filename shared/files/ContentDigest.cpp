/*
 * Computes a 64-bit hash and a byte count over data that arrives in pieces, and turns the pair
 * into text and back. Add feeds whole 32-byte blocks to the four lanes and holds back the
 * remainder; Result folds lanes, size and remainder into one value. An unknown digest, with size
 * -1, stands for a failed read or unreadable text.
 */
#include "shared/files/ContentDigest.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <unistd.h>

namespace shared {

namespace {

constexpr std::uint64_t Prime1 = 0x9e3779b185ebca87ull;
constexpr std::uint64_t Prime2 = 0xc2b2ae3d27d4eb4full;
constexpr std::uint64_t Prime3 = 0x165667b19e3779f9ull;

// by must be 1 to 63: 0 would shift by 64, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t v, int by) {
    return (v << by) | (v >> (64 - by));
}

// memcpy because the bytes may lie at an unaligned address.
std::uint64_t Word(const unsigned char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

}  // namespace

void DigestBuilder::Block(const unsigned char* block) {
    for (int k = 0; k < 4; ++k)
        lanes_[k] = Rotl(lanes_[k] + Word(block + 8 * k) * Prime2, 31) * Prime1;
}

// Between calls fewer than 32 bytes are pending, which makes the result independent of the split.
// Adding 20 bytes and then 50: 12 of the 50 fill the first block, 32 make a second, and 6 stay
// pending.
void DigestBuilder::Add(std::string_view bytes) {
    size_ += static_cast<std::int64_t>(bytes.size());
    auto at = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(left, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, at, take);
        pendingSize_ += take;
        at += take;
        left -= take;
        if (pendingSize_ < sizeof pending_) return;
        Block(pending_);
        pendingSize_ = 0;
    }
    for (; left >= sizeof pending_; at += sizeof pending_, left -= sizeof pending_)
        Block(at);
    std::memcpy(pending_, at, left);
    pendingSize_ = left;
}

// Changes no state, so more bytes can be added afterwards. The pending bytes go in one at a time,
// and the closing shifts and multiplications spread them over the whole value.
Digest DigestBuilder::Result() const {
    std::uint64_t h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) +
                      Rotl(lanes_[3], 18) + static_cast<std::uint64_t>(size_);
    for (std::size_t k = 0; k < pendingSize_; ++k)
        h = Rotl(h ^ (pending_[k] * Prime3), 11) * Prime1;
    h ^= h >> 33;
    h *= Prime2;
    h ^= h >> 29;
    h *= Prime3;
    h ^= h >> 32;
    return {size_, h};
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
        // pread takes its own offset, so the descriptor's position neither matters nor moves.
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
    // to_chars leaves out leading zeros, so they are put back: size 5 and hash 0xab give
    // "5:00000000000000ab".
    return std::to_string(digest.size) + ":" + std::string(16 - digits.size(), '0') + digits;
}

Digest DigestFromText(std::string_view text) {
    const auto colon = text.find(':');
    // The colon and 16 digits make 17 characters behind the size.
    if (colon == std::string_view::npos || colon == 0 || text.size() != colon + 17) return {};
    Digest digest;
    const char* sizeEnd = text.data() + colon;
    const char* end = text.data() + text.size();
    const auto size = std::from_chars(text.data(), sizeEnd, digest.size);
    const auto hash = std::from_chars(sizeEnd + 1, end, digest.hash, 16);
    // Both numbers must fill their parts completely. from_chars accepts a minus for the signed
    // size, so "-1" has to be refused here.
    if (size.ec != std::errc() || size.ptr != sizeEnd || digest.size < 0 ||
        hash.ec != std::errc() || hash.ptr != end)
        return {};
    return digest;
}

}  // namespace shared
