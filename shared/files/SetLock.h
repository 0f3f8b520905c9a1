// One writer per folder of sets: every replace of files and every recovery holds the
// lock (flock) of the folder its journal belongs in, from before any helper is made
// to its end, so two programs never write the same helpers or one set at once.
#pragma once

#include <chrono>
#include <filesystem>

#include "shared/files/Descriptor.h"

namespace shared {

// How long a writer waits for another one to finish before it gives up.
inline constexpr std::chrono::milliseconds SetLockWait{3000};

class SetLock {
  public:
    enum class State { Held, Busy, NoFolder };
    // Takes the lock of `folder`, waiting up to `wait` while another process holds it.
    SetLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    State Get() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    int Folder() const { return folder_.Get(); }  // the locked folder, while Held

  private:
    Descriptor folder_;
    State state_ = State::NoFolder;
};

}  // namespace shared
