// SIGTERM and SIGINT end the editor in every state, a dialog or message box showing
// included, without asking: the hook set last runs first (the editor ends its play-test
// and writes its unsaved edits to the recovery file there), then a save in progress
// completes (the file write lock) and the editor ends with 128 + the signal's number.
// Start once, before Qt starts any thread.
#pragma once

#include <functional>

namespace quobix {

void StartSignalQuit();

// Runs on the signal's thread before the program ends; empty: none. Set it before the
// objects it names go, clear it before they go.
void SetSignalQuitHook(std::function<void()> hook);

}  // namespace quobix
