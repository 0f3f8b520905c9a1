// Startup.dat, Size.dat and Collission.dat as the game reads them: a read stops at the
// first fault with its line, and what the export would write from the values read
// reads back as the values the export keeps.
#include <algorithm>
#include <array>

#include "FuzzCheck.h"
#include "shared/formats/LevelFiles.h"

namespace {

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
        const std::array<shared::D3DVECTOR, 3> pos{startup.PlayerPos, startup.PickupPos,
                                                   startup.BotPos};
        const std::array<float, 2> angle{startup.PlayerYaw, startup.BotRot.y};
        shared::StartupData again;
        FUZZ_CHECK(shared::ReadStartupText(shared::StartupText(pos, angle), again).Ok());
        shared::StartupData expected;
        expected.PlayerPos = {startup.PlayerPos.x, 0, startup.PlayerPos.z};
        expected.PlayerYaw = startup.PlayerYaw;
        expected.PickupPos = {startup.PickupPos.x, 1, startup.PickupPos.z};
        expected.BotPos = {startup.BotPos.x, 0, startup.BotPos.z};
        expected.BotRot = {0, startup.BotRot.y, 0};
        FUZZ_CHECK(again == expected);
    }

    shared::SizeData field;
    const auto sizeRead = shared::ReadSizeText(text, field);
    CheckStatus(sizeRead);
    if (sizeRead.Ok()) {
        const std::array<shared::D3DVECTOR, 2> corners{
            shared::D3DVECTOR{field.MinX, 0, field.MinZ},
            shared::D3DVECTOR{field.MaxX, 0, field.MaxZ}};
        shared::SizeData again;
        FUZZ_CHECK(shared::ReadSizeText(shared::SizeText(corners), again).Ok());
        FUZZ_CHECK(again.MinX == std::min(field.MinX, field.MaxX) &&
                   again.MaxX == std::max(field.MinX, field.MaxX) &&
                   again.MinZ == std::min(field.MinZ, field.MaxZ) &&
                   again.MaxZ == std::max(field.MinZ, field.MaxZ));
    }

    std::vector<shared::D3DVECTOR> points;
    const auto collissionRead = shared::ReadCollissionText(text, points);
    CheckStatus(collissionRead);
    FUZZ_CHECK(points.size() <= static_cast<std::size_t>(INT16_MAX));
    if (collissionRead.Ok()) {
        std::vector<shared::D3DVECTOR> again;
        FUZZ_CHECK(shared::ReadCollissionText(shared::CollissionText(points), again).Ok());
        FUZZ_CHECK(again.size() == points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            FUZZ_CHECK(again[k].x == points[k].x && again[k].y == 0 && again[k].z == points[k].z);
    }
    return 0;
}
