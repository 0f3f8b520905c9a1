// The three level data files of a game map in the game folder's Data folder:
// Startup.dat (start places and look angles), Size.dat (the playing field) and
// Collission.dat (point obstacles). Metres and radians; the export writes, the game reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/math/MapShapes.h"
#include "shared/math/Records.h"
#include "shared/text/TextValues.h"

namespace shared {

inline constexpr const char* DataFolder = "Data";
inline constexpr const char* StartupFileName = "Startup.dat";
inline constexpr const char* SizeFileName = "Size.dat";
inline constexpr const char* CollissionFileName = "Collission.dat";

// Startup.dat as the game reads it: 15 Singles. The rotations' z stays 0.
struct StartupData {
    D3DVECTOR PlayerPos;
    float PlayerPitch = 0;  // about x
    float PlayerYaw = 0;    // about y, the heading
    D3DVECTOR PickupPos;
    D3DVECTOR PickupRot;
    D3DVECTOR BotPos;
    D3DVECTOR BotRot;
    friend bool operator==(const StartupData&, const StartupData&) = default;
};

// Degrees typed for a look angle to radians with the factor 3.1415 / 180.
float LookAngleRadians(double degrees);

// File texts as the export writes them. starts: only x and z are written, the player
// and the bot on the floor, the MG WeaponStartHeight above it; startUpAngle: player and
// bot heading in radians; mapArea: two opposite corners in any order.
std::string StartupText(const Starts& starts, std::span<const float, 2> startUpAngle);
std::string SizeText(std::span<const D3DVECTOR, 2> mapArea);
// Empty when the points do not fit an Integer count.
std::string CollissionText(std::span<const D3DVECTOR> points);

// Writes Collission.dat, Size.dat and Startup.dat into dataFolder, replacing the old
// files only when all three were written; false (old files kept) otherwise.
bool WriteLevelFiles(const std::filesystem::path& dataFolder, std::span<const D3DVECTOR> points,
                     const Starts& starts, std::span<const float, 2> startUpAngle,
                     std::span<const D3DVECTOR, 2> mapArea);

enum class LevelStatus {
    Ok,
    CannotOpen,
    EndedEarly,  // the file ended before its last value
    BadValue,    // a line is not a number
    BadCount,    // Collission.dat: the count is negative or not an Integer
};

struct LevelRead {
    LevelStatus status = LevelStatus::Ok;
    std::size_t line = 0;  // 1-based line where reading stopped; 0 when Ok
    bool Ok() const { return status == LevelStatus::Ok; }
};

// Readers fill their record value by value from the top and stop at the first
// failure, so what was read before it is set; the file name is found
// case-insensitively in dataFolder. `points` holds only complete points.
LevelRead ReadStartupFile(const std::filesystem::path& dataFolder, StartupData& data);
LevelRead ReadSizeFile(const std::filesystem::path& dataFolder, XzRect& data);
LevelRead ReadCollissionFile(const std::filesystem::path& dataFolder,
                             std::vector<D3DVECTOR>& points);
// The same readers over text in memory, and over any reader.
LevelRead ReadStartupText(std::string_view text, StartupData& data);
LevelRead ReadSizeText(std::string_view text, XzRect& data);
LevelRead ReadCollissionText(std::string_view text, std::vector<D3DVECTOR>& points);
LevelRead ReadStartupFrom(std::optional<TextReader> in, StartupData& data);
LevelRead ReadSizeFrom(std::optional<TextReader> in, XzRect& data);
LevelRead ReadCollissionFrom(std::optional<TextReader> in, std::vector<D3DVECTOR>& points);

}  // namespace shared
