// Clock and random source on the standard library, used by the program and by tests
// that need real ones: a steady clock, local time since midnight, std::mt19937.
#pragma once

#include <chrono>
#include <random>

#include "game/runtime/Services.h"

namespace bolto {

class SteadyClock final : public Clock {
  public:
    double Seconds() override;
    double SecondsSinceMidnight() override;

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class MtRandom final : public Random {
  public:
    void Seed(std::uint32_t seed) override { engine_.seed(seed); }
    float Next() override;

  private:
    std::mt19937 engine_;
};

}  // namespace bolto
