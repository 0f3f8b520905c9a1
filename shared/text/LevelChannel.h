// The lines the editor and a play-test's game exchange (the game's --follow): the
// editor writes "load <name>" on the game's standard input for the level folder
// levels/<name> of the game's folder; the game answers "loaded <name>" once a frame of
// it is shown, or "failed <name>". Names are 1 to 64 characters of A-Z, a-z, 0-9, '_'
// and '-', so a name is never a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shared {

inline constexpr const char* FollowOption = "--follow";
inline constexpr const char* LevelsFolder = "levels";
inline constexpr std::size_t MaxLevelName = 64;
inline constexpr std::string_view LoadWord = "load ";
inline constexpr std::string_view LoadedWord = "loaded ";
inline constexpr std::string_view FailedWord = "failed ";

bool IsLevelName(std::string_view name);

inline std::string LoadCommand(std::string_view name) {
    return std::string(LoadWord).append(name);
}
inline std::string LoadedReply(std::string_view name) {
    return std::string(LoadedWord).append(name);
}
inline std::string FailedReply(std::string_view name) {
    return std::string(FailedWord).append(name);
}

}  // namespace shared
