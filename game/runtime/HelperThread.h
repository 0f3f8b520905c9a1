// Threads that work ahead of the main thread while it waits on others (the X server, the
// GL driver), such as reading the round's files while the window opens. Linux places a
// new thread on the CPU of the thread that made it; when that thread then waits a moment
// it queues behind its helper for a whole time slice. KeepOffThisCpu moves the helper to
// the other CPUs the calling thread may use, when it may use more than this one;
// AllowEveryCpu gives the helper all of them again (before waiting for it).
#pragma once

#include <thread>

namespace bolto {

void KeepOffThisCpu(std::thread& helper);
void AllowEveryCpu(std::thread& helper);

}  // namespace bolto
