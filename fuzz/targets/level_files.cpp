// Startup.dat, Size.dat and Collission.dat as the game reads them: a read stops at the
// first fault with its line, and what the export would write from the values read
// reads back as the values the export keeps.
#include <algorithm>
#include <array>

#include "FuzzCheck.h"
#include "shared/formats/LevelFiles.h"

namespace {

// A read is Ok exactly when its line is 0, so a fault has to name a nonzero line. CannotOpen would
// be wrong here in any case, since the readers get text already in memory and open no file.
void CheckStatus(const shared::LevelRead& read) {
    FUZZ_CHECK(read.Ok() == (read.line == 0));
    FUZZ_CHECK(read.status != shared::LevelStatus::CannotOpen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);

    shared::StartupData startup;
    const auto startupRead = shared::ReadStartupText(text, startup);
    CheckStatus(startupRead);
    if (startupRead.Ok()) {
        const shared::Starts pos{startup.PlayerPos, startup.PickupPos, startup.BotPos};
        const std::array<float, 2> angle{startup.PlayerYaw, startup.BotRot.y};
        shared::StartupData again;
        FUZZ_CHECK(shared::ReadStartupText(shared::StartupText(pos, angle), again).Ok());
        // Only part of what was read survives the export: a player at (3, 7, 2) comes back as (3,
        // 0, 2), the pickup's height becomes 1 and the bot keeps only its turn about y. Members
        // not set here keep their defaults.
        shared::StartupData expected;
        expected.PlayerPos = {startup.PlayerPos.x, 0, startup.PlayerPos.z};
        expected.PlayerYaw = startup.PlayerYaw;
        expected.PickupPos = {startup.PickupPos.x, 1, startup.PickupPos.z};
        expected.BotPos = {startup.BotPos.x, 0, startup.BotPos.z};
        expected.BotRot = {0, startup.BotRot.y, 0};
        FUZZ_CHECK(again == expected);
    }

    shared::XzRect field;
    const auto sizeRead = shared::ReadSizeText(text, field);
    CheckStatus(sizeRead);
    if (sizeRead.Ok()) {
        const std::array<shared::D3DVECTOR, 2> corners{
            shared::D3DVECTOR{field.minX, 0, field.minZ},
            shared::D3DVECTOR{field.maxX, 0, field.maxZ}};
        shared::XzRect again;
        FUZZ_CHECK(shared::ReadSizeText(shared::SizeText(corners), again).Ok());
        // The check does not rely on the first read giving ordered bounds: a field with minX 5 and
        // maxX 2 has to come back as 2 and 5.
        FUZZ_CHECK(again.minX == std::min(field.minX, field.maxX) &&
                   again.maxX == std::max(field.minX, field.maxX) &&
                   again.minZ == std::min(field.minZ, field.maxZ) &&
                   again.maxZ == std::max(field.minZ, field.maxZ));
    }

    std::vector<shared::D3DVECTOR> points;
    const auto collissionRead = shared::ReadCollissionText(text, points);
    CheckStatus(collissionRead);
    // Stands before the Ok test because the limit of 32767 points must hold after a faulty read
    // too.
    FUZZ_CHECK(points.size() <= static_cast<std::size_t>(INT16_MAX));
    if (collissionRead.Ok()) {
        std::vector<shared::D3DVECTOR> again;
        FUZZ_CHECK(shared::ReadCollissionText(shared::CollissionText(points), again).Ok());
        FUZZ_CHECK(again.size() == points.size());
        // The equal sizes checked above keep again[k] in range. Heights are not kept, so y is 0
        // whatever was read.
        for (std::size_t k = 0; k < points.size(); ++k)
            FUZZ_CHECK(again[k].x == points[k].x && again[k].y == 0 && again[k].z == points[k].z);
    }
    return 0;
}
