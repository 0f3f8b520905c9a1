// The play folder a play-test runs the game on: a folder of ours under the user's
// cache folder, made anew each time from the game folder's files (hard links where
// the disk allows, else copies; Data copied and writable) so that the game folder is
// never written, read-only as an installed game's may be. Only a real folder holding
// our marker as a regular file is ever emptied or removed; no link is followed out of it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shared/formats/SettingFile.h"

namespace quobix {

inline constexpr const char* PlayMarkerName = ".quobix-play-folder";

// $XDG_CACHE_HOME/quobix/play when that is an absolute path, else $HOME/.cache/quobix/play;
// empty when neither is known. Arguments are the two variables' values or nullptr.
std::filesystem::path PlayFolderPath(const char* xdgCacheHome, const char* home);

// Empties play (only when it holds our marker, or is missing or empty) and fills it from
// gameDir: every file outside gameDir's Backup folder under its own relative name, Data's
// files copied, the others hard-linked where possible, a link's file copied under the
// link's name; the marker; Data/Setting.dat with the name "Player" when the game folder
// stores none. Refused, by name: a play folder (or its parent) or marker that is a
// symbolic link, a game file linked to anything but a file. Files are made new, never
// through an existing name. The steps that failed, empty when the folder is ready.
std::vector<std::string> MakePlayFolder(const std::filesystem::path& gameDir,
                                        const std::filesystem::path& play);

// Whether the game finds a player name in these settings (one not blank); when not,
// the play folder gets the name "Player".
bool StoresPlayerName(const shared::StoredSettings& settings);

// A file of the play folder made from file: hard-linked to it, or, where linking is not
// possible (another disk, a file this user may not link), copied into a new file of
// the same mode (made new, never through an existing name). False when neither worked.
bool PlaceFile(const std::filesystem::path& file, const std::filesystem::path& target);

// Removes play with everything in it when it holds our marker; false otherwise.
bool RemovePlayFolder(const std::filesystem::path& play);

}  // namespace quobix
