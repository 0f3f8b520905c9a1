// SIGTERM and SIGINT end the editor in every state, a dialog or message box showing
// included, without asking: a save in progress completes first (the file write lock),
// unsaved changes are gone as with a kill; it ends with 128 + the signal's number. Start
// once, before Qt starts any thread.
#pragma once

namespace quobix {

void StartSignalQuit();

}  // namespace quobix
