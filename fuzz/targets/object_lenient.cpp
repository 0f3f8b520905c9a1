// The editor's lenient object and light readers: counts stay within the room, and what
// was read, written again, reads back the same (list names that an object file can
// store; the editor refuses to save the others).
#include "FuzzCheck.h"
#include "shared/formats/ObjectFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    constexpr int Room = 10000;

    shared::ObjectRecords object;
    const shared::ReadReport report = shared::ReadObjectLenient(text, object, Room);
    FUZZ_CHECK(report.taken == static_cast<int>(object.Polys.size()));
    FUZZ_CHECK(report.taken <= Room);
    FUZZ_CHECK(report.complete || report.taken <= std::max(report.declared, 0));
    if (shared::IsStorableListName(object.TexList) && shared::IsStorableListName(object.MatList)) {
        shared::ObjectRecords again;
        const auto reread = shared::ReadObjectLenient(shared::WriteObjectText(object), again, Room);
        FUZZ_CHECK(reread.complete && !reread.truncated);
        FUZZ_CHECK(again.TexList == object.TexList && again.MatList == object.MatList);
        FUZZ_CHECK(again.Polys == object.Polys);
    }

    std::vector<shared::D3DLIGHT7> lights;
    shared::ReadReport lightReport;
    shared::ReadLightsLenient(text, lights, 1000, lightReport);
    FUZZ_CHECK(lightReport.lightsTaken == static_cast<int>(lights.size()));
    FUZZ_CHECK(lights.size() <= 1000);
    std::vector<shared::D3DLIGHT7> lightsAgain;
    shared::ReadReport again;
    shared::ReadLightsLenient(shared::WriteLightsText(lights), lightsAgain, 1000, again);
    FUZZ_CHECK(again.complete && lightsAgain == lights);
    return 0;
}
