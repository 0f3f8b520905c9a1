/*
 * Replaces any message still showing and restarts its timer.
 */
#include "game/play/Round.h"

#include <utility>

namespace bolto {

void ShowMessage(Round& round, std::string text) {
    round.MsgText = std::move(text);
    round.MsgShow = true;
    round.MsgTimer = 0;
}

}  // namespace bolto
