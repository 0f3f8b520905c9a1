// What a journal records of a file it wrote or kept: its size in bytes and a 64-bit
// hash of its bytes, so recovery can tell its own files from any other. The hash takes
// 32 bytes a step in four lanes (a save hashes megabytes), the same however the bytes
// are split into pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shared {

struct Digest {
    std::int64_t size = -1;  // -1: not known, matches nothing
    std::uint64_t hash = 0;
    bool Known() const { return size >= 0; }
    friend bool operator==(const Digest&, const Digest&) = default;
};

// Adds bytes piece by piece.
class DigestBuilder {
  public:
    void Add(std::string_view bytes);
    Digest Result() const;

  private:
    void Block(const unsigned char* block);

    std::int64_t size_ = 0;
    std::uint64_t lanes_[4] = {0x60ea27eeadc0b5d6ull, 0xc2b2ae3d27d4eb4full, 0ull,
                               0x61c8864e7a143579ull};
    unsigned char pending_[32] = {};
    std::size_t pendingSize_ = 0;
};

Digest DigestOf(std::string_view bytes);
// The digest of what an open file holds from its start; unknown when it cannot be read.
Digest DigestOfDescriptor(int fd);

// "<size>:<16 hex digits>", or "" when not known; FromText gives unknown for any
// other text.
std::string DigestText(const Digest& digest);
Digest DigestFromText(std::string_view text);

}  // namespace shared
