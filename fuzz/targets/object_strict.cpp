// The game's strict object and light readers: a file they take reads back the same once
// written, and the lenient reader takes the same polygons and lights from it.
#include "FuzzCheck.h"
#include "shared/formats/ObjectFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);

    // Text the strict reader refuses is no failure; nothing is asked of it here. The lenient
    // reader gets the same limit as its room, so an accepted object can never be cut short for
    // lack of room.
    shared::ObjectRecords object;
    if (shared::ReadObjectStrict(text, object)) {
        FUZZ_CHECK(object.Polys.size() <= static_cast<std::size_t>(shared::GamePolyLimit));
        shared::ObjectRecords lenient;
        const auto report = shared::ReadObjectLenient(text, lenient, shared::GamePolyLimit);
        FUZZ_CHECK(report.complete && lenient.Polys == object.Polys);
        FUZZ_CHECK(lenient.TexList == object.TexList && lenient.MatList == object.MatList);
        // The names are tested before writing because the strict reader may take a list name that
        // an object file cannot store, and such an object is not expected to survive the round
        // trip.
        if (shared::IsStorableListName(object.TexList) &&
            shared::IsStorableListName(object.MatList)) {
            shared::ObjectRecords again;
            FUZZ_CHECK(shared::ReadObjectStrict(shared::WriteObjectText(object), again));
            FUZZ_CHECK(again.Polys == object.Polys && again.TexList == object.TexList &&
                       again.MatList == object.MatList);
        }
    }

    // The same text is tried again as a light file, independently of the object result. Lights
    // carry no list names, so the write and reread need no condition.
    std::vector<shared::D3DLIGHT7> lights;
    if (shared::ReadLightsStrict(text, lights)) {
        std::vector<shared::D3DLIGHT7> lenient;
        shared::ReadReport report;
        shared::ReadLightsLenient(text, lenient, INT16_MAX, report);
        FUZZ_CHECK(report.complete && lenient == lights);
        std::vector<shared::D3DLIGHT7> again;
        FUZZ_CHECK(shared::ReadLightsStrict(shared::WriteLightsText(lights), again));
        FUZZ_CHECK(again == lights);
    }
    return 0;
}
