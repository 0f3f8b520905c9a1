// A helper thread leaves the CPU of the thread that made it, when there is another, and
// may use it again once that thread waits for it.
#include "game/runtime/HelperThread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <future>
#include <vector>

namespace test {
namespace {

cpu_set_t Only(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus)
        CPU_SET(cpu, &set);
    return set;
}

// The CPUs a helper made under `mask` may run on after KeepOffThisCpu (and then
// AllowEveryCpu, when `again`).
cpu_set_t HelperCpus(const cpu_set_t& mask, bool again = false) {
    cpu_set_t before;
    pthread_getaffinity_np(pthread_self(), sizeof before, &before);
    pthread_setaffinity_np(pthread_self(), sizeof mask, &mask);
    std::promise<void> done;
    std::thread helper([finished = done.get_future()]() mutable { finished.wait(); });
    bolto::KeepOffThisCpu(helper);
    if (again) bolto::AllowEveryCpu(helper);
    cpu_set_t got;
    CPU_ZERO(&got);
    pthread_getaffinity_np(helper.native_handle(), sizeof got, &got);
    done.set_value();
    helper.join();
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    return got;
}

TEST(HelperThreadTest, AHelperLeavesTheCpuOfItsMakerUntilItIsWaitedFor) {
    cpu_set_t allowed;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    ASSERT_FALSE(cpus.empty());

    // Alone on one CPU it stays there: there is nowhere else.
    const cpu_set_t one = Only({cpus[0]});
    cpu_set_t got = HelperCpus(one);
    EXPECT_TRUE(CPU_EQUAL(&got, &one));

    if (cpus.size() < 2) return;  // a machine of one CPU has no other case
    // Of two CPUs it takes the one its maker was not on.
    got = HelperCpus(Only(cpus));
    EXPECT_EQ(CPU_COUNT(&got), 1);
    EXPECT_TRUE(CPU_ISSET(cpus[0], &got) || CPU_ISSET(cpus[1], &got));
    // Waited for, it may run on both again.
    const cpu_set_t both = Only(cpus);
    got = HelperCpus(both, true);
    EXPECT_TRUE(CPU_EQUAL(&got, &both));
}

}  // namespace
}  // namespace test
