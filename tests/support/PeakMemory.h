// The process's resident memory and its peak from /proc/self/status (VmRSS, VmHWM), in
// bytes, and the peak set back to the memory resident now (/proc/self/clear_refs "5"),
// for tests that bound the memory one call takes at its peak.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace test {

inline std::optional<std::uint64_t> StatusBytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
    return std::nullopt;
}

// False when the peak cannot be set back here.
inline bool ResetPeakMemory() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

inline std::uint64_t ResidentBytes() {
    return StatusBytes("VmRSS").value_or(0);
}
inline std::uint64_t PeakBytes() {
    return StatusBytes("VmHWM").value_or(0);
}

}  // namespace test
