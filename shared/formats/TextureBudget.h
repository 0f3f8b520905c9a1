// A level's textures within a memory budget: the decoded pixels (4 bytes each) of every
// texture held at once stay within a limit (512 MB for the game and for the preview).
// A bitmap beyond it is judged from its header, never decoded, and drawn plain; its name
// is kept for the one note that lists what did not fit.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "shared/formats/BitmapReader.h"

namespace shared {

inline constexpr std::uint64_t LevelTextureBudget = std::uint64_t{512} << 20;

// 4 bytes a pixel; 0 for a side that is not above zero.
std::uint64_t TextureBytes(const BitmapSize& size);

class TextureBudget {
  public:
    explicit TextureBudget(std::uint64_t limit = LevelTextureBudget) : limit_(limit) {}

    // True, and the texture counted, when it fits beside those held.
    bool Take(const BitmapSize& size);
    // A texture counted by Take is let go.
    void Give(const BitmapSize& size);
    // A bitmap that did not fit; each name is listed once a run, in the order refused.
    void Refuse(const std::string& name);
    // The names refused since the last call and not listed before.
    std::vector<std::string> TakeRefused();

    std::uint64_t Used() const { return used_; }
    std::uint64_t Limit() const { return limit_; }

  private:
    std::uint64_t limit_;
    std::uint64_t used_ = 0;
    std::vector<std::string> pending_;
    std::set<std::string> listed_;
};

// "These textures do not fit into the 512 MB a level's textures may take and are drawn
// plain: A.bmp, B.bmp." At most `shown` names, then "and N more".
std::string UnfittedTexturesText(const std::vector<std::string>& names, std::uint64_t limit,
                                 std::size_t shown = 40);

}  // namespace shared
