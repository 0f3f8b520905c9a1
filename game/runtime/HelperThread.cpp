/*
 * Both calls start from the calling thread's own CPU set, so the helper gets no CPU the caller may
 * not use.
 */
#include "game/runtime/HelperThread.h"

#include <pthread.h>
#include <sched.h>

namespace bolto {

void KeepOffThisCpu(std::thread& helper) {
    if (!helper.joinable()) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0) return;
    const int here = sched_getcpu();
    // Clearing the only allowed CPU would leave an empty set. From CPUs 0 to 3 with the caller on
    // 2, the helper gets 0, 1 and 3.
    if (here < 0 || CPU_COUNT(&allowed) < 2 || !CPU_ISSET(here, &allowed)) return;
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(helper.native_handle(), sizeof allowed, &allowed);
}

void AllowEveryCpu(std::thread& helper) {
    if (!helper.joinable()) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0) return;
    pthread_setaffinity_np(helper.native_handle(), sizeof allowed, &allowed);
}

}  // namespace bolto
