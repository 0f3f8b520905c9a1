/*
 * Writes the level files as bare values in a fixed order and reads them back in the same one. Only
 * its position tells what a value means, so StartupText and ReadStartupFrom, SizeText and
 * ReadSizeFrom, and CollissionText and ReadCollissionFrom must change in pairs. The File and Text
 * readers differ just in where their TextReader comes from; both end in the From function, which
 * reads its numbers through ReadSingles.
 */
#include "shared/formats/LevelFiles.h"

#include <algorithm>
#include <initializer_list>

#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/math/RoundedConstants.h"
#include "shared/rules/GameRules.h"
#include "shared/text/TextValues.h"

namespace shared {
namespace {

// Shared by the writer and the readers, so that both build a file's path the same way.
std::filesystem::path LevelFile(const std::filesystem::path& dataFolder, const char* name) {
    return ResolvePath(ResolvePath(dataFolder) / name);
}

// Reads Singles one by one into the targets until one fails.
LevelRead ReadSingles(TextReader& in, std::initializer_list<float*> targets) {
    for (float* target : targets) {
        const ReadStatus status = in.ReadSingle(*target);
        // At the end LineNumber is the line that is missing; after a bad value the reader has
        // already passed it, hence the - 1. A bad third line is reported as 3, a file of six good
        // lines as ended at 7.
        if (status == ReadStatus::End) return {LevelStatus::EndedEarly, in.LineNumber()};
        if (status == ReadStatus::Bad) return {LevelStatus::BadValue, in.LineNumber() - 1};
    }
    return {};
}

}  // namespace

// Computed in double and rounded to float once, at the end: 90 degrees give 1.57075.
float LookAngleRadians(double degrees) {
    return static_cast<float>(degrees * Pi3_1415 / 180);
}

std::string StartupText(const Starts& starts, std::span<const float, 2> startUpAngle) {
    // Fifteen values in three groups of five: x, y, z, the turn about x and the turn about y.
    TextWriter out;
    // Player on the floor, looking level.
    out.WriteSingle(starts.player.x);
    // This 0 is the height, the next one the pitch. ReadStartupFrom reads them as Singles like the
    // rest.
    out.WriteInteger(0);
    out.WriteSingle(starts.player.z);
    out.WriteInteger(0);
    out.WriteSingle(startUpAngle[0]);
    // The MG hovers above the floor, unturned; its height is a whole number.
    out.WriteSingle(starts.weapon.x);
    out.WriteInteger(static_cast<std::int32_t>(WeaponStartHeight));
    out.WriteSingle(starts.weapon.z);
    out.WriteInteger(0);
    out.WriteInteger(0);
    // Bot on the floor.
    out.WriteSingle(starts.bot.x);
    out.WriteInteger(0);
    out.WriteSingle(starts.bot.z);
    out.WriteInteger(0);
    out.WriteSingle(startUpAngle[1]);
    return out.Text();
}

std::string SizeText(std::span<const D3DVECTOR, 2> mapArea) {
    TextWriter out;
    // Sorted on each axis by itself, as the two corners may be any diagonal: (5, -2) and (-3, 7)
    // give -3, 5, -2, 7.
    out.WriteSingle(std::min(mapArea[0].x, mapArea[1].x));
    out.WriteSingle(std::max(mapArea[0].x, mapArea[1].x));
    out.WriteSingle(std::min(mapArea[0].z, mapArea[1].z));
    out.WriteSingle(std::max(mapArea[0].z, mapArea[1].z));
    return out.Text();
}

std::string CollissionText(std::span<const D3DVECTOR> points) {
    // The reader takes the count as a 16-bit Integer, so 32767 points are the most. No points at
    // all is not a failure: the text then holds the count 0 and is not empty.
    if (points.size() > static_cast<std::size_t>(INT16_MAX)) return {};
    TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(points.size()));
    for (const auto& p : points) {
        out.WriteSingle(p.x);
        // The height of a point is dropped and written as 0, yet it must be there, since the
        // reader expects three values a point.
        out.WriteInteger(0);
        out.WriteSingle(p.z);
    }
    return out.Text();
}

bool WriteLevelFiles(const std::filesystem::path& dataFolder, std::span<const D3DVECTOR> points,
                     const Starts& starts, std::span<const float, 2> startUpAngle,
                     std::span<const D3DVECTOR, 2> mapArea) {
    std::string collission = CollissionText(points);
    // Tested before any file is touched; too many points is the one reason for an empty text.
    if (collission.empty()) return false;
    // Handed over in a single call, so that the three files are replaced together and always
    // describe the same map.
    return WriteFilesAtomically({
        {LevelFile(dataFolder, CollissionFileName), std::move(collission)},
        {LevelFile(dataFolder, SizeFileName), SizeText(mapArea)},
        {LevelFile(dataFolder, StartupFileName), StartupText(starts, startUpAngle)},
    });
}

LevelRead ReadStartupFile(const std::filesystem::path& dataFolder, StartupData& data) {
    return ReadStartupFrom(TextReader::FromFile(LevelFile(dataFolder, StartupFileName)), data);
}

LevelRead ReadStartupText(std::string_view text, StartupData& data) {
    return ReadStartupFrom(TextReader(text), data);
}

LevelRead ReadStartupFrom(std::optional<TextReader> in, StartupData& data) {
    if (!in) return {LevelStatus::CannotOpen, 0};
    return ReadSingles(
        *in, {&data.PlayerPos.x, &data.PlayerPos.y, &data.PlayerPos.z, &data.PlayerPitch,
              &data.PlayerYaw, &data.PickupPos.x, &data.PickupPos.y, &data.PickupPos.z,
              &data.PickupRot.x, &data.PickupRot.y, &data.BotPos.x, &data.BotPos.y, &data.BotPos.z,
              &data.BotRot.x, &data.BotRot.y});
}

LevelRead ReadSizeFile(const std::filesystem::path& dataFolder, XzRect& data) {
    return ReadSizeFrom(TextReader::FromFile(LevelFile(dataFolder, SizeFileName)), data);
}

LevelRead ReadSizeText(std::string_view text, XzRect& data) {
    return ReadSizeFrom(TextReader(text), data);
}

LevelRead ReadSizeFrom(std::optional<TextReader> in, XzRect& data) {
    if (!in) return {LevelStatus::CannotOpen, 0};
    return ReadSingles(*in, {&data.minX, &data.maxX, &data.minZ, &data.maxZ});
}

LevelRead ReadCollissionFile(const std::filesystem::path& dataFolder,
                             std::vector<D3DVECTOR>& points) {
    return ReadCollissionFrom(TextReader::FromFile(LevelFile(dataFolder, CollissionFileName)),
                              points);
}

LevelRead ReadCollissionText(std::string_view text, std::vector<D3DVECTOR>& points) {
    return ReadCollissionFrom(TextReader(text), points);
}

LevelRead ReadCollissionFrom(std::optional<TextReader> in, std::vector<D3DVECTOR>& points) {
    // Cleared before the first test, so that no failure leaves the points of an earlier map
    // behind.
    points.clear();
    if (!in) return {LevelStatus::CannotOpen, 0};
    std::int16_t count = 0;
    const ReadStatus status = in->ReadInteger(count);
    // The count is the first line, so the line number is fixed in both failures.
    if (status == ReadStatus::End) return {LevelStatus::EndedEarly, 1};
    if (status == ReadStatus::Bad || count < 0) return {LevelStatus::BadCount, 1};
    // The count is at most 32767 here, so a wrong one cannot reserve much memory.
    points.reserve(static_cast<std::size_t>(count));
    for (std::int16_t k = 0; k < count; ++k) {
        D3DVECTOR p;
        const LevelRead read = ReadSingles(*in, {&p.x, &p.y, &p.z});
        if (!read.Ok()) return read;
        points.push_back(p);
    }
    return {};
}

}  // namespace shared
