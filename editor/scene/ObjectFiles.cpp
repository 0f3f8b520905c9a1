/*
 * Moves polygons and lights between the scene's tables and the text of an object file and its
 * light file. Opening and pasting run through the same three layers: the file form reads both
 * texts whole, the text form puts readers over them, and the reader form fills the tables and
 * notes in a ReadReport what was taken. Opening fills the tables from index 0 and takes over the
 * document's path and state, while pasting appends behind the current counts and leaves the path
 * alone. Saving builds both texts in memory and hands them to ReplaceFiles as one set.
 */
#include "editor/scene/ObjectFiles.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"

namespace quobix {
namespace {

using shared::TextReader;
using shared::TextWriter;

using shared::ObjectHeader;
using shared::PolyRecord;

// One default polygon, built on first use, that is assigned over a table entry whose read broke
// off.
const Poly& BlankPoly() {
    static const Poly blank;
    return blank;
}

// Besides feeding the writers, this gives a lenient read its starting values, so it has to carry
// each field that CopyRecord later writes back.
PolyRecord RecordOf(const Poly& poly) {
    PolyRecord record;
    record.Visibility = poly.Visibility;
    record.TexIndex = poly.TexIndex;
    record.MatIndex = poly.MatIndex;
    std::copy(std::begin(poly.Vertex), std::end(poly.Vertex), record.Vertex);
    return record;
}

// TexAlign is not in the file and stays.
void CopyRecord(const PolyRecord& record, Poly& poly) {
    poly.Visibility = record.Visibility;
    poly.TexIndex = record.TexIndex;
    poly.MatIndex = record.MatIndex;
    std::copy(std::begin(record.Vertex), std::end(record.Vertex), poly.Vertex);
}

// Reads one polygon's 33 values into poly by the skip rule: a field whose value
// does not read keeps what it held. False when the text ended first.
bool ReadTablePoly(TextReader& in, Poly& poly) {
    // The polygon's present values go in first because the lenient read leaves a field alone when
    // its value is unreadable; a fresh record would lose them in the copy back.
    PolyRecord record = RecordOf(poly);
    const bool read = shared::ReadPolyLenient(in, record);
    // Copied back even when the text ended early, so poly can be half new on false. Both callers
    // then overwrite it with BlankPoly.
    CopyRecord(record, poly);
    return read;
}

// The light file's whole text; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadLightText(const std::string& objectPath) {
    const auto resolved = shared::ResolvePath(LightFilePath(objectPath));
    if (!shared::FileExists(resolved)) return std::nullopt;
    return shared::ReadFileText(resolved);
}

// The light reader, or the missing-file message.
std::optional<TextReader> LightsOrTell(Ui& ui, const std::string& objectPath,
                                       std::optional<TextReader> in) {
    const std::string lightPath = LightFilePath(objectPath);
    // A missing light file doesn't stop the caller: the empty reader is passed on and the polygons
    // already read stay.
    if (!in)
        ui.Message("Couldn't load the lightning file " + lightPath + ".", Buttons::Ok, Icon::None);
    return in;
}

// Reads up to room lights into Lights from index LightCnt on; returns the number taken.
int ReadLights(SceneContent& scene, TextReader& in, int room, ReadReport& report) {
    // An unreadable count is reported as 0, but BoundedCount gets the optional itself and can
    // still tell it from a stored 0.
    const std::optional<Long> declared = shared::ReadLightCountLenient(in);
    report.lightsDeclared = declared.value_or(0);
    const int take = shared::BoundedCount(declared, room, report);
    int taken = 0;
    for (; taken < take; ++taken) {
        // LightCnt keeps its old value during the loop and the caller adds the result. With 3
        // lights in the scene and 2 in the pasted file, indices 3 and 4 are filled and 2 is
        // returned.
        const int index = scene.LightCnt + taken;
        if (!ReadLight(scene, in, static_cast<Integer>(index))) {
            // ReadLight has already switched the light on and may have filled some fields, so both
            // tables are reset. The break skips the increment, which leaves this entry uncounted.
            scene.Lights[index] = D3DLIGHT7{};
            scene.LightOn[index] = false;
            report.complete = false;
            break;
        }
    }
    report.lightsTaken = taken;
    return taken;
}

// Full path of a stored list name in folder, or empty with the user told why.
std::string ListFile(const Services& svc, const char* folder, const std::string& kind,
                     const std::string& name) {
    // A stored name that is more than a file name is turned away before it is joined to the
    // folder, so it can't lead out of it. An empty name passes this test and is handled below.
    if (!name.empty() && !shared::IsBareName(name)) {
        svc.ui.Message(BadListNameMessage(kind, name), Buttons::Ok, Icon::None);
        return {};
    }
    const auto dir = svc.ProgramFolder / folder;
    // An empty name gives the folder path with a trailing separator, so a message about it names
    // the folder.
    const auto path = name.empty() ? dir / "" : shared::FileInFolder(dir, name);
    if (!shared::FileExists(path)) {
        svc.ui.Message("Couldn't load the " + kind + " file " + path.string() + ".", Buttons::Ok,
                       Icon::None);
        return {};
    }
    return path.string();
}

// Keeps the writer inside the table whatever PolyCnt holds: a negative count writes no polygons,
// one above MaxPolys writes MaxPolys.
std::size_t StoredPolyCount(const SceneContent& scene) {
    return static_cast<std::size_t>(std::clamp<int>(scene.PolyCnt, 0, MaxPolys));
}

// The same bound for the lights, so the count handed to the writer fits the Lights table.
std::size_t StoredLightCount(const SceneContent& scene) {
    return static_cast<std::size_t>(std::clamp<int>(scene.LightCnt, 0, MaxLights));
}

}  // namespace

std::string BadListNameMessage(const std::string& kind, const std::string& name) {
    return "The " + kind + " list name \"" + name +
           "\" in the object file is not a plain file name. The scene opens without a " + kind +
           " list.";
}

std::string UnstorableListNameMessage(const std::string& kind, const std::string& name) {
    return "The " + kind + " list name \"" + name +
           "\" can't be stored in an object file: a list name must not hold a double quote or "
           "a line break. Rename the " +
           kind + " list file and choose it again before saving.";
}

// Writes the vertices alone; Visibility, TexIndex and MatIndex are not part of these lines.
void WritePoly(const SceneContent& scene, TextWriter& out, Integer index) {
    shared::WritePolyVertices(out, scene.Polys[index].Vertex);
}

// LightOn is not passed on, so a light that is off is written like one that is on and comes back
// switched on.
void WriteLight(const SceneContent& scene, TextWriter& out, Integer index) {
    shared::WriteLightRecord(out, scene.Lights[index]);
}

// Vertex values that can't be read keep what the table held, and the polygon's other fields are
// untouched. The index must lie within the table.
bool ReadPoly(SceneContent& scene, TextReader& in, Integer index) {
    return shared::ReadPolyVerticesLenient(in, scene.Polys[index].Vertex);
}

// The switch is set before the read, so the light is on even when false is returned; ReadLights
// takes that back for the entry it drops.
bool ReadLight(SceneContent& scene, TextReader& in, Integer index) {
    scene.LightOn[index] = true;
    return shared::ReadLightLenient(in, scene.Lights[index]);
}

// PolyCnt is used as it stands and must lie in 0..MaxPolys: the cast for reserve would turn a
// negative count into a huge one.
shared::ObjectRecords ObjectRecordsOf(const SceneContent& scene) {
    shared::ObjectRecords object;
    object.TexList = shared::FileTitle(scene.TexFile);
    object.MatList = shared::FileTitle(scene.MatFile);
    object.Polys.reserve(static_cast<std::size_t>(scene.PolyCnt));
    for (int i = 0; i < scene.PolyCnt; ++i)
        object.Polys.push_back(RecordOf(scene.Polys[i]));
    return object;
}

// LightCnt must lie in 0..MaxLights, as it sets the end of the copied range directly. The on and
// off states are not in the result.
std::vector<D3DLIGHT7> LightRecordsOf(const SceneContent& scene) {
    return std::vector<D3DLIGHT7>(scene.Lights.begin(), scene.Lights.begin() + scene.LightCnt);
}

bool SaveObjectFile(const SceneContent& scene, DocumentState& doc) {
    return WriteObjectFiles(scene, doc).ok;
}

shared::WriteOutcome WriteObjectFiles(const SceneContent& scene, DocumentState& doc) {
    const std::string lightPath = LightFilePath(doc.DocFile);
    // With equal paths both texts would be meant for one file. Nothing has been written yet at any
    // of these refusals.
    if (doc.DocFile.empty() || lightPath == doc.DocFile) return {false, doc.DocFile, false, {}};
    // A name that cannot be stored would read back as another name or shift every line.
    if (!shared::IsStorableListName(shared::FileTitle(scene.TexFile)) ||
        !shared::IsStorableListName(shared::FileTitle(scene.MatFile)))
        return {false, doc.DocFile, false, {}};

    // Both texts go from the tables into their buffers and on without a copy.
    std::vector<shared::FileContent> files;
    // Room for both entries at once, so adding the second doesn't relocate the first.
    files.reserve(2);
    files.emplace_back(
        doc.DocFile,
        shared::WriteObjectTable(shared::FileTitle(scene.TexFile), shared::FileTitle(scene.MatFile),
                                 scene.Polys.begin(), StoredPolyCount(scene)));
    files.emplace_back(lightPath,
                       shared::WriteLightsTable(scene.Lights.begin(), StoredLightCount(scene)));
    // One call for both files, so the polygons of one save don't end up beside the lights of
    // another.
    shared::WriteOutcome outcome = shared::ReplaceFiles(files);
    // Done whether or not the write succeeded, since older sets can have been settled before it
    // failed. The move empties this part of the outcome, so callers must look for these sets in
    // doc.Recovered.
    doc.Recovered.Add(std::move(outcome.recovered));
    return outcome;
}

ReadReport OpenObjectFile(CadModul& cad, const Services& svc, const std::string& path) {
    // Each file read whole in one go, then parsed in one pass over the text.
    const std::optional<std::string> text = shared::ReadFileText(path);
    // Leaves before any table is touched, so the scene that was open stays whole.
    if (!text) {
        ReadReport report;
        report.opened = false;
        return report;
    }
    const std::optional<std::string> lightText = ReadLightText(path);
    return OpenObjectText(cad, svc, *text, lightText, path);
}

ReadReport OpenObjectText(CadModul& cad, const Services& svc, std::string_view objectText,
                          std::optional<std::string_view> lightText, const std::string& path) {
    TextReader in(objectText);
    std::optional<TextReader> lights;
    // An empty light text still gets a reader and counts as a light file; nullopt alone brings the
    // missing-file message.
    if (lightText) lights.emplace(*lightText);
    return OpenObjectFrom(cad, svc, in, std::move(lights), path);
}

ReadReport OpenObjectFrom(CadModul& cad, const Services& svc, TextReader& in,
                          std::optional<TextReader> lightFile, const std::string& path) {
    ReadReport report;

    const ObjectHeader header = shared::ReadObjectHeaderLenient(in);
    report.declared = header.count.value_or(0);
    // The limit keeps the index below inside the polygon table.
    const int take = shared::BoundedCount(header.count, MaxPolys, report);
    bool ended = header.ended;
    int taken = 0;
    // If the text ends inside the third polygon, entries 0 and 1 are kept, entry 2 is blanked, and
    // taken stays 2, which becomes PolyCnt.
    for (; taken < take && !ended; ++taken) {
        Poly& poly = cad.Scene.Polys[taken];
        cad.Sel.Selected[taken] = 0;
        if (!ReadTablePoly(in, poly)) {
            poly = BlankPoly();  // no half-read polygon stays behind
            ended = true;
            break;
        }
    }
    if (ended) report.complete = false;
    cad.Scene.PolyCnt = static_cast<Integer>(taken);
    report.taken = taken;

    // ReadLights starts writing at LightCnt, so it has to be 0 first. That also leaves the scene
    // without lights when the light file is missing.
    cad.Scene.LightCnt = 0;
    if (auto lights = LightsOrTell(svc.ui, path, std::move(lightFile)))
        cad.Scene.LightCnt =
            static_cast<Integer>(ReadLights(cad.Scene, *lights, MaxLights, report));

    // An empty result leaves the scene without that list, while the polygons keep the indices they
    // were read with.
    cad.Scene.TexFile = ListFile(svc, "Textures", "texture", header.texList);
    cad.Scene.MatFile = ListFile(svc, "Materials", "material", header.matList);

    cad.Doc.DocFile = path;
    cad.Doc.Saved = true;
    // Cleared first so that a whole read removes the note left by an earlier partial one.
    cad.Doc.DocPartRead.reset();
    if (!report.complete || report.truncated)
        cad.Doc.DocPartRead = DocumentState::PartRead{report.taken, report.declared,
                                                      report.lightsTaken, report.lightsDeclared};
    // The cached centre was taken over the polygons just replaced.
    cad.View.SceneCentreValid = false;
    cad.Sel.NearPntsCnt = 0;
    return report;
}

ReadReport PasteObjectFile(CadModul& cad, const Services& svc, const std::string& path) {
    // Each file read whole in one go, then parsed in one pass over the text.
    const std::optional<std::string> text = shared::ReadFileText(path);
    // Leaves before ResetInteraction, so a file that can't be read costs the user neither
    // selection nor picked points.
    if (!text) {
        ReadReport report;
        report.opened = false;
        return report;
    }
    const std::optional<std::string> lightText = ReadLightText(path);
    return PasteObjectText(cad, svc, *text, lightText, path);
}

ReadReport PasteObjectText(CadModul& cad, const Services& svc, std::string_view objectText,
                           std::optional<std::string_view> lightText, const std::string& path) {
    TextReader in(objectText);
    std::optional<TextReader> lights;
    if (lightText) lights.emplace(*lightText);
    return PasteObjectFrom(cad, svc, in, std::move(lights), path);
}

ReadReport PasteObjectFrom(CadModul& cad, const Services& svc, TextReader& in,
                           std::optional<TextReader> lightFile, const std::string& path) {
    ReadReport report;

    ResetInteraction(cad.Scene, cad.Sel, cad.Click);

    // The stored list names are ignored: indices now refer to the current lists.
    const ObjectHeader header = shared::ReadObjectHeaderLenient(in);
    report.declared = header.count.value_or(0);
    const Long count = header.count.value_or(0);
    // An unreadable or negative count pastes no polygons and marks the report incomplete; a stored
    // 0 is a complete paste without polygons.
    if (!header.count || count < 0 || header.ended) report.complete = false;
    const D3DVECTOR origin{0, 0, 0};
    // AddPoly stays silent when an earlier operation already showed its message.
    const bool limitShownBefore = cad.Sel.PolyLimitShown;
    for (Long i = 0; i < count && !header.ended; ++i) {
        // This is the slot AddPoly will fill. It is also how a full table shows: PolyCnt then
        // still equals index after the call.
        const Integer index = cad.Scene.PolyCnt;
        // The corners are placeholders that the values from the file replace; a value that can't
        // be read leaves what AddPoly put there.
        AddPoly(cad, svc, origin, origin, origin, origin, false, 3);
        if (cad.Scene.PolyCnt == index) {
            // Covers just the case in which AddPoly kept silent, so the user doesn't get the
            // message twice.
            if (limitShownBefore) svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
            report.truncated = true;
            break;
        }
        if (!ReadTablePoly(in, cad.Scene.Polys[index])) {
            // Takes back what AddPoly did for this slot. With 10 polygons in the scene and a break
            // in the third pasted one, PolyCnt goes from 13 back to 12 and taken stays 2.
            cad.Scene.Polys[index] = BlankPoly();
            cad.Sel.Selected[index] = 0;
            --cad.Scene.PolyCnt;
            --cad.Sel.SelPolyCnt;
            report.complete = false;
            break;
        }
        ++report.taken;
    }
    cad.Sel.MoveTarget = ButtonTarget::Selection;
    cad.Sel.RotTarget = ButtonTarget::Selection;

    if (auto lights = LightsOrTell(svc.ui, path, std::move(lightFile))) {
        // The scene's own lights stay, so the file gets the rest of the table.
        const int room = MaxLights - cad.Scene.LightCnt;
        cad.Scene.LightCnt =
            static_cast<Integer>(cad.Scene.LightCnt + ReadLights(cad.Scene, *lights, room, report));
    }

    // DocFile is left alone: the document is still the one opened before, now with content its
    // file lacks.
    cad.Doc.Saved = false;
    return report;
}

}  // namespace quobix
