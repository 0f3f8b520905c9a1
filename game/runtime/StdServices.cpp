/*
 * Measures seconds since the clock object was built, works out the local time of day, and scales
 * random integers to floats.
 */
#include "game/runtime/StdServices.h"

#include <ctime>

namespace bolto {

double SteadyClock::Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SteadyClock::SecondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The calendar fields hold whole seconds, so the remainder is added back: 01:02:03.5 gives
    // 3723.5.
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds))
            .count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

float MtRandom::Next() {
    // 24 random bits give every float in [0, 1) a step of 2^-24, never 1.
    return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

}  // namespace bolto
