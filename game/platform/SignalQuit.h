// SIGTERM and SIGINT end the game in every state. A thread of its own waits for them
// (blocked in every other thread): it asks the loops to end with SDL_QUIT, so the game
// releases its device as after "Exit game"; while a message box runs its own loop, or
// when the game does not end within a moment, it ends the process itself. Start once,
// before SDL starts any thread.
#pragma once

namespace bolto {

void StartSignalQuit();
// Set around a message box, whose loop no SDL_QUIT ends.
void SetMessageBoxShowing(bool showing);

}  // namespace bolto
