// SIGTERM and SIGINT handled on a thread of their own, for both programs: the signals are
// blocked in the calling thread (call it before other threads start, so that they inherit
// the mask) and a detached thread runs onSignal once one of them arrives.
#pragma once

namespace shared {

void OnTerminationSignal(void (*onSignal)());

}  // namespace shared
