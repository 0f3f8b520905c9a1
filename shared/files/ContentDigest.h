// What a journal records of a file it wrote or kept: its size in bytes and a 64-bit
// hash of its bytes (FNV-1a), so recovery can tell its own files from any other.
#pragma once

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
    Digest Result() const { return {size_, hash_}; }

  private:
    std::int64_t size_ = 0;
    std::uint64_t hash_ = 14695981039346656037ull;
};

Digest DigestOf(std::string_view bytes);
// The digest of what an open file holds from its start; unknown when it cannot be read.
Digest DigestOfDescriptor(int fd);

// "<size>:<16 hex digits>", or "" when not known; FromText gives unknown for any
// other text.
std::string DigestText(const Digest& digest);
Digest DigestFromText(std::string_view text);

}  // namespace shared
