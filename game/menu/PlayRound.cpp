#include "game/menu/PlayRound.h"

#include <utility>

namespace bolto {

PlayRound::PlayRound(Services& services, Rv3d& rv3d, std::filesystem::path programFolder)
    : services_(services), rv3d_(rv3d), programFolder_(std::move(programFolder)) {}

// The rules' LoadObjects, StartLevel and RunGame are not in game/play yet: until they
// are, a round loads nothing and ends at once with no points.
bool PlayRound::Load(bool) {
    return true;
}

std::int16_t PlayRound::Run() {
    return 0;
}

}  // namespace bolto
