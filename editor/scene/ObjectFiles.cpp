#include "editor/scene/ObjectFiles.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "shared/Paths.h"

namespace quobix {
namespace {

using shared::ReadStatus;
using shared::TextReader;
using shared::TextWriter;

// Visits the 26 members of a light in file order; stops when visit returns false.
template <class Light, class Visit>
bool ForEachLightValue(Light& light, Visit&& visit) {
    auto colour = [&](auto& c) { return visit(c.a) && visit(c.r) && visit(c.g) && visit(c.b); };
    auto vector = [&](auto& v) { return visit(v.x) && visit(v.y) && visit(v.z); };
    return colour(light.dcvAmbient) && visit(light.dvAttenuation0) && visit(light.dvAttenuation1) &&
           visit(light.dvAttenuation2) && colour(light.dcvDiffuse) && vector(light.dvDirection) &&
           visit(light.dltType) && visit(light.dvFalloff) && visit(light.dvPhi) &&
           vector(light.dvPosition) && visit(light.dvRange) && colour(light.dcvSpecular) &&
           visit(light.dvTheta);
}

// Visits the 30 vertex values of a polygon in file order.
template <class P, class Visit>
bool ForEachVertexValue(P& poly, Visit&& visit) {
    for (auto& v : poly.Vertex) {
        if (!(visit(v.x) && visit(v.y) && visit(v.z) && visit(v.tu) && visit(v.tv))) return false;
    }
    return true;
}

// Reads one value by the skip rule; false only at the end of the text.
struct SkipRead {
    TextReader& in;
    bool operator()(float& value) const { return in.ReadSingle(value) != ReadStatus::End; }
    bool operator()(Long& value) const { return in.ReadLong(value) != ReadStatus::End; }
    bool operator()(Integer& value) const { return in.ReadInteger(value) != ReadStatus::End; }
    bool operator()(std::string& value) const { return in.ReadString(value) != ReadStatus::End; }
};

struct Write {
    TextWriter& out;
    bool operator()(float value) const {
        out.WriteSingle(value);
        return true;
    }
    bool operator()(Long value) const {
        out.WriteInteger(value);
        return true;
    }
};

// Count, texture list name and material list name at the start of an object file.
struct ObjectHeader {
    std::optional<Long> count;  // nullopt: unreadable
    std::string texName, matName;
    bool ended = false;
};

ObjectHeader ReadHeader(TextReader& in) {
    ObjectHeader header;
    Long count = 0;
    const ReadStatus status = in.ReadLong(count);
    if (status == ReadStatus::Ok) header.count = count;
    const SkipRead read{in};
    header.ended = status == ReadStatus::End || !read(header.texName) || !read(header.matName);
    return header;
}

const Poly& BlankPoly() {
    static const Poly blank;
    return blank;
}

// Visibility, TexIndex and MatIndex before a polygon's vertices.
bool ReadPolyHead(TextReader& in, Poly& poly) {
    const SkipRead read{in};
    return read(poly.Visibility) && read(poly.TexIndex) && read(poly.MatIndex);
}

// How many of a declared count fit into room; marks the report for bad or large counts.
int Bounded(std::optional<Long> count, int room, ReadReport& report) {
    if (!count || *count < 0) {
        report.complete = false;
        return 0;
    }
    if (*count > room) report.truncated = true;
    return std::min<Long>(*count, room);
}

std::optional<TextReader> OpenLightFile(CadModul& cad, const std::string& objectPath) {
    const std::string lightPath = LightFilePath(objectPath);
    const auto resolved = shared::ResolvePath(lightPath);
    std::optional<TextReader> in;
    if (shared::FileExists(resolved)) in = TextReader::FromFile(resolved);
    if (!in)
        cad.ui.Message("Couldn't load the lightning file " + lightPath + ".", Buttons::Ok,
                       Icon::None);
    return in;
}

// Reads up to room lights into Lights from index LightCnt on; returns the number taken.
int ReadLights(CadModul& cad, TextReader& in, int room, ReadReport& report) {
    Long count = 0;
    const ReadStatus status = in.ReadLong(count);
    std::optional<Long> declared;
    if (status == ReadStatus::Ok) declared = count;
    report.lightsDeclared = declared.value_or(0);
    const int take = Bounded(declared, room, report);
    int taken = 0;
    for (; taken < take; ++taken) {
        const int index = cad.LightCnt + taken;
        if (!ReadLight(cad, in, static_cast<Integer>(index))) {
            cad.Lights[index] = D3DLIGHT7{};
            cad.LightOn[index] = false;
            report.complete = false;
            break;
        }
    }
    report.lightsTaken = taken;
    return taken;
}

// Full path of a stored list name in folder, or empty with the user told why.
std::string ListFile(CadModul& cad, const char* folder, const std::string& kind,
                     const std::string& name) {
    if (!name.empty() && !shared::IsBareName(name)) {
        cad.ui.Message(BadListNameMessage(kind, name), Buttons::Ok, Icon::None);
        return {};
    }
    const auto dir = cad.ProgramFolder / folder;
    const auto path = name.empty() ? dir / "" : shared::FileInFolder(dir, name);
    if (!shared::FileExists(path)) {
        cad.ui.Message("Couldn't load the " + kind + " file " + path.string() + ".", Buttons::Ok,
                       Icon::None);
        return {};
    }
    return path.string();
}

}  // namespace

std::string LightFilePath(const std::string& objectPath) {
    const std::size_t keep = objectPath.size() >= 3 ? objectPath.size() - 3 : 0;
    return objectPath.substr(0, keep) + "lig";
}

std::string BadListNameMessage(const std::string& kind, const std::string& name) {
    return "The " + kind + " list name \"" + name +
           "\" in the object file is not a plain file name. The scene opens without a " + kind +
           " list.";
}

void WritePoly(const CadModul& cad, TextWriter& out, Integer index) {
    ForEachVertexValue(cad.Polys[index], Write{out});
}

void WriteLight(const CadModul& cad, TextWriter& out, Integer index) {
    ForEachLightValue(cad.Lights[index], Write{out});
}

bool ReadPoly(CadModul& cad, TextReader& in, Integer index) {
    return ForEachVertexValue(cad.Polys[index], SkipRead{in});
}

bool ReadLight(CadModul& cad, TextReader& in, Integer index) {
    cad.LightOn[index] = true;
    return ForEachLightValue(cad.Lights[index], SkipRead{in});
}

bool SaveObjectFile(CadModul& cad) {
    const std::string lightPath = LightFilePath(cad.DocFile);
    if (cad.DocFile.empty() || lightPath == cad.DocFile) return false;

    TextWriter obj;
    obj.WriteInteger(cad.PolyCnt);
    obj.WriteString(shared::FileTitle(cad.TexFile));
    obj.WriteString(shared::FileTitle(cad.MatFile));
    for (int i = 0; i < cad.PolyCnt; ++i) {
        const Poly& poly = cad.Polys[i];
        obj.WriteInteger(poly.Visibility);
        obj.WriteInteger(poly.TexIndex);
        obj.WriteInteger(poly.MatIndex);
        WritePoly(cad, obj, static_cast<Integer>(i));
    }

    TextWriter lig;
    lig.WriteInteger(cad.LightCnt);
    for (int i = 0; i < cad.LightCnt; ++i)
        WriteLight(cad, lig, static_cast<Integer>(i));

    return shared::WriteFilesAtomically({{cad.DocFile, obj.Text()}, {lightPath, lig.Text()}});
}

ReadReport OpenObjectFile(CadModul& cad, const std::string& path) {
    ReadReport report;
    auto reader = TextReader::FromFile(path);
    if (!reader) {
        report.opened = false;
        return report;
    }
    TextReader& in = *reader;

    const ObjectHeader header = ReadHeader(in);
    report.declared = header.count.value_or(0);
    const int take = Bounded(header.count, MaxPolys, report);
    bool ended = header.ended;
    int taken = 0;
    for (; taken < take && !ended; ++taken) {
        Poly& poly = cad.Polys[taken];
        poly.Selected = 0;
        if (!ReadPolyHead(in, poly) || !ReadPoly(cad, in, static_cast<Integer>(taken))) {
            poly = BlankPoly();  // no half-read polygon stays behind
            ended = true;
            break;
        }
    }
    if (ended) report.complete = false;
    cad.PolyCnt = static_cast<Integer>(taken);
    report.taken = taken;

    cad.LightCnt = 0;
    if (auto lights = OpenLightFile(cad, path))
        cad.LightCnt = static_cast<Integer>(ReadLights(cad, *lights, MaxLights, report));

    cad.TexFile = ListFile(cad, "Textures", "texture", header.texName);
    cad.MatFile = ListFile(cad, "Materials", "material", header.matName);

    cad.DocFile = path;
    cad.Saved = true;
    cad.SceneCentreValid = false;
    cad.NearPntsCnt = 0;
    return report;
}

ReadReport PasteObjectFile(CadModul& cad, const std::string& path) {
    ReadReport report;
    auto reader = TextReader::FromFile(path);
    if (!reader) {
        report.opened = false;
        return report;
    }
    TextReader& in = *reader;

    ResetInteraction(cad);

    // The stored list names are ignored: indices now refer to the current lists.
    const ObjectHeader header = ReadHeader(in);
    report.declared = header.count.value_or(0);
    const Long count = header.count.value_or(0);
    if (!header.count || count < 0 || header.ended) report.complete = false;
    const D3DVECTOR origin{0, 0, 0};
    // AddPoly stays silent when an earlier operation already showed its message.
    const bool limitShownBefore = cad.PolyLimitShown;
    for (Long i = 0; i < count && !header.ended; ++i) {
        const Integer index = cad.PolyCnt;
        AddPoly(cad, origin, origin, origin, origin, false, 3);
        if (cad.PolyCnt == index) {
            if (limitShownBefore) cad.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
            report.truncated = true;
            break;
        }
        if (!ReadPolyHead(in, cad.Polys[index]) || !ReadPoly(cad, in, index)) {
            cad.Polys[index] = BlankPoly();
            --cad.PolyCnt;
            --cad.SelPolyCnt;
            report.complete = false;
            break;
        }
        ++report.taken;
    }
    cad.MoveTarget = 1;
    cad.RotTarget = 1;

    if (auto lights = OpenLightFile(cad, path)) {
        const int room = MaxLights - cad.LightCnt;
        cad.LightCnt = static_cast<Integer>(cad.LightCnt + ReadLights(cad, *lights, room, report));
    }

    cad.Saved = false;
    return report;
}

}  // namespace quobix
