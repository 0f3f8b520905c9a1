/*
 * Converts objects and their lights between records and text with one value per line. The ForEach*
 * templates hold the field order, and the visitor passed to them decides whether fields are read
 * leniently, read strictly or written. A visitor that returns false breaks the && chain, which
 * ends the record at that field. Whole-file readers take the count first, then for objects the two
 * list names, then entry after entry from the same TextReader, so its position is the only link
 * between the steps and none may be skipped or reordered.
 */
#include "shared/formats/ObjectFormat.h"

#include <algorithm>
#include <vector>

#include "shared/files/Paths.h"

namespace shared {
namespace {

// Visits the 26 members of a light in file order; stops when visit returns false.
template <class Light, class Visit>
bool ForEachLightValue(Light& light, Visit&& visit) {
    // Alpha comes before red, green and blue in the file.
    auto colour = [&](auto& c) { return visit(c.a) && visit(c.r) && visit(c.g) && visit(c.b); };
    auto vector = [&](auto& v) { return visit(v.x) && visit(v.y) && visit(v.z); };
    return colour(light.dcvAmbient) && visit(light.dvAttenuation0) && visit(light.dvAttenuation1) &&
           visit(light.dvAttenuation2) && colour(light.dcvDiffuse) && vector(light.dvDirection) &&
           visit(light.dltType) && visit(light.dvFalloff) && visit(light.dvPhi) &&
           vector(light.dvPosition) && visit(light.dvRange) && colour(light.dcvSpecular) &&
           visit(light.dvTheta);
}

// Visits the 30 vertex values of a polygon in file order.
template <class Vertices, class Visit>
bool ForEachVertexValue(Vertices& vertex, Visit&& visit) {
    for (auto& v : vertex) {
        if (!(visit(v.x) && visit(v.y) && visit(v.z) && visit(v.tu) && visit(v.tv))) return false;
    }
    return true;
}

// WriteObjectTable in the header writes these three values itself instead of visiting them, so a
// change of their order or number has to be made there too.
template <class Poly, class Visit>
bool ForEachPolyHeadValue(Poly& poly, Visit&& visit) {
    return visit(poly.Visibility) && visit(poly.TexIndex) && visit(poly.MatIndex);
}

// The overload is picked by the field's own type. A non-const reference does not convert, so a
// field of another type fails to compile instead of being parsed by the wrong rule.
ReadStatus ReadValue(TextReader& in, float& value) {
    return in.ReadSingle(value);
}
ReadStatus ReadValue(TextReader& in, Long& value) {
    return in.ReadLong(value);
}
ReadStatus ReadValue(TextReader& in, Integer& value) {
    return in.ReadInteger(value);
}
ReadStatus ReadValue(TextReader& in, std::string& value) {
    return in.ReadString(value);
}

// The skip rule: a value that does not read leaves its field; false only at the end.
struct SkipRead {
    TextReader& in;
    template <class T>
    bool operator()(T& value) const {
        return ReadValue(in, value) != ReadStatus::End;
    }
};

// The game's rule: every value must read.
struct StrictRead {
    TextReader& in;
    template <class T>
    bool operator()(T& value) const {
        return ReadValue(in, value) == ReadStatus::Ok;
    }
};

// Returns true for each value, because false would stop the && chains and cut the record short.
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
    bool operator()(Integer value) const {
        out.WriteInteger(value);
        return true;
    }
};

// Bytes of the well-formed UTF-8 sequence text starts with; 1 for any other byte.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The text must not be empty, since the first byte is read without a check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2. The narrowed
    // second bytes below shut out overlong forms (E0, F0), surrogates (ED) and values above
    // U+10FFFF (F4).
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    // A sequence cut off by the end of the text counts byte by byte: E2 82 AC gives 3, but E2 82
    // alone gives 1.
    if (length == 1 || text.size() < length) return 1;
    if (byte(1) < low || byte(1) > high) return 1;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 1;
    return length;
}

// A count as the game reads it: an Integer, not negative, at most limit.
bool StrictCount(TextReader& in, int limit, Integer& count) {
    return in.ReadInteger(count) == ReadStatus::Ok && count >= 0 && count <= limit;
}

}  // namespace

std::string LightFilePath(const std::string& objectPath) {
    // Character starts of the file name: a whole UTF-8 sequence is one character, any
    // other byte one character of its own.
    const std::size_t separator = objectPath.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    std::vector<std::size_t> starts;
    for (std::size_t i = nameStart; i < objectPath.size();) {
        starts.push_back(i);
        i += Utf8SequenceLength(std::string_view(objectPath).substr(i));
    }
    // For "maps/box.obj" the name starts at 5 and its third character from the end at 9, so
    // "maps/box." is kept and the result is "maps/box.lig". The dot plays no part: "box.mesh"
    // becomes "box.mlig". A path ending in a separator just gets "lig" appended.
    const std::size_t keep = starts.size() >= 3 ? starts[starts.size() - 3] : nameStart;
    return objectPath.substr(0, keep) + "lig";
}

bool IsStorableListName(std::string_view name) {
    return name.empty() ||
           (IsBareName(name) && name.find_first_of("\"\r\n") == std::string_view::npos);
}

bool ReadObjectStrict(std::string_view text, ObjectRecords& out) {
    TextReader in(text);
    return ReadObjectStrict(in, out);
}

bool ReadObjectStrict(TextReader& in, ObjectRecords& out) {
    // Cleared first, so that a failed read cannot leave entries of an earlier object behind.
    out = {};
    const StrictRead read{in};
    Integer count = 0;
    // The count is checked before the names are read and before anything is reserved, so a huge
    // declared count allocates nothing. At the limit, 5461 polygons of 6 vertices make 32766,
    // which still fits a signed 16-bit number.
    if (!StrictCount(in, GamePolyLimit, count) || !read(out.TexList) || !read(out.MatList))
        return false;
    out.Polys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        PolyRecord poly;
        if (!ForEachPolyHeadValue(poly, read) || !ForEachVertexValue(poly.Vertex, read))
            return false;
        // Appended only after all 33 values were read, so a faulty polygon never reaches the list.
        out.Polys.push_back(poly);
    }
    return true;
}

bool ReadLightsStrict(std::string_view text, std::vector<D3DLIGHT7>& out) {
    TextReader in(text);
    return ReadLightsStrict(in, out);
}

bool ReadLightsStrict(TextReader& in, std::vector<D3DLIGHT7>& out) {
    out.clear();
    Integer count = 0;
    // INT16_MAX is the largest Integer, so here only an unreadable or negative count is refused.
    if (!StrictCount(in, INT16_MAX, count)) return false;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        D3DLIGHT7 light;
        if (!ForEachLightValue(light, StrictRead{in})) return false;
        out.push_back(light);
    }
    return true;
}

bool ReadObjectFileStrict(const std::filesystem::path& path, ObjectRecords& out) {
    auto in = TextReader::FromFile(ResolvePath(path));
    if (!in) {
        // Emptied as well, so an unreadable file looks the same to the caller as one that failed
        // at its first value.
        out = {};
        return false;
    }
    return ReadObjectStrict(*in, out);
}

bool ReadLightFileStrict(const std::filesystem::path& path, std::vector<D3DLIGHT7>& out) {
    auto in = TextReader::FromFile(ResolvePath(path));
    if (!in) {
        out.clear();
        return false;
    }
    return ReadLightsStrict(*in, out);
}

void WritePolyVertices(TextWriter& out, const D3DVERTEX (&vertex)[6]) {
    ForEachVertexValue(vertex, Write{out});
}

void WriteLightRecord(TextWriter& out, const D3DLIGHT7& light) {
    ForEachLightValue(light, Write{out});
}

std::size_t ObjectTextBound(std::size_t count, std::string_view texList, std::string_view matList) {
    // Three head values and 30 vertex values; it must grow with the visitors above. Two polygons
    // give 1 + 33 * 2 = 67 number lines. The 8 covers two quotes and CR LF for each of the two
    // names.
    constexpr std::size_t polyLines = 33;
    return TextWriter::MaxNumberLine * (1 + polyLines * count) + texList.size() + matList.size() +
           8;
}

std::size_t LightsTextBound(std::size_t count) {
    // Must equal the number of values ForEachLightValue visits; one light takes 27 lines with the
    // count.
    constexpr std::size_t lightLines = 26;
    return TextWriter::MaxNumberLine * (1 + lightLines * count);
}

std::string WriteObjectText(const ObjectRecords& object) {
    return WriteObjectTable(object.TexList, object.MatList, object.Polys.data(),
                            object.Polys.size());
}

std::string WriteLightsTable(const D3DLIGHT7* lights, std::size_t count) {
    TextWriter out(LightsTextBound(count));
    out.WriteInteger(static_cast<Long>(count));
    for (std::size_t i = 0; i < count; ++i)
        WriteLightRecord(out, lights[i]);
    return out.Take();
}

std::string WriteLightsText(const std::vector<D3DLIGHT7>& lights) {
    return WriteLightsTable(lights.data(), lights.size());
}

ObjectHeader ReadObjectHeaderLenient(TextReader& in) {
    ObjectHeader header;
    Long count = 0;
    const ReadStatus status = in.ReadLong(count);
    // An unreadable count leaves header.count empty but does not end the header: the names on the
    // next lines are still read. Only the end of the text stops here.
    if (status == ReadStatus::Ok) header.count = count;
    const SkipRead read{in};
    header.ended = status == ReadStatus::End || !read(header.texList) || !read(header.matList);
    return header;
}

bool ReadPolyVerticesLenient(TextReader& in, D3DVERTEX (&vertex)[6]) {
    return ForEachVertexValue(vertex, SkipRead{in});
}

bool ReadPolyLenient(TextReader& in, PolyRecord& poly) {
    // On false the polygon may be partly overwritten, so callers have to drop it or accept a mix
    // of old and new fields.
    return ForEachPolyHeadValue(poly, SkipRead{in}) && ReadPolyVerticesLenient(in, poly.Vertex);
}

bool ReadLightLenient(TextReader& in, D3DLIGHT7& light) {
    return ForEachLightValue(light, SkipRead{in});
}

std::optional<Long> ReadLightCountLenient(TextReader& in) {
    Long count = 0;
    // The end of the text and an unreadable line give the same result here, unlike in the object
    // header, which tells them apart.
    if (in.ReadLong(count) != ReadStatus::Ok) return std::nullopt;
    return count;
}

// Flags are only ever set, never reset, so one report can gather the outcome of both the object
// and the light file. A count of 120 with room 100 returns 100 and sets truncated, while complete
// stays as it was.
int BoundedCount(std::optional<Long> count, int room, ReadReport& report) {
    if (!count || *count < 0) {
        report.complete = false;
        return 0;
    }
    if (*count > room) report.truncated = true;
    return std::min<Long>(*count, room);
}

ReadReport ReadObjectLenient(std::string_view text, ObjectRecords& out, int room) {
    TextReader in(text);
    return ReadObjectLenient(in, out, room);
}

ReadReport ReadObjectLenient(TextReader& in, ObjectRecords& out, int room) {
    ReadReport report;
    ObjectHeader header = ReadObjectHeaderLenient(in);
    // Holds the count as declared, even a negative one; only take is bounded.
    report.declared = header.count.value_or(0);
    const int take = BoundedCount(header.count, room, report);
    out = {};
    out.TexList = std::move(header.texList);
    out.MatList = std::move(header.matList);
    bool ended = header.ended;
    // A header that ended early skips the loop even if its count was good. With 5 declared and the
    // text ending inside the third polygon, taken is 2 and complete is false.
    for (int i = 0; i < take && !ended; ++i) {
        PolyRecord poly;
        ended = !ReadPolyLenient(in, poly);
        if (!ended) out.Polys.push_back(poly);
    }
    if (ended) report.complete = false;
    report.taken = static_cast<int>(out.Polys.size());
    return report;
}

void ReadLightsLenient(std::string_view text, std::vector<D3DLIGHT7>& out, int room,
                       ReadReport& report) {
    TextReader in(text);
    ReadLightsLenient(in, out, room, report);
}

// The report is not reset, so complete and truncated may already be set by the object file; only
// the two light counts are overwritten.
void ReadLightsLenient(TextReader& in, std::vector<D3DLIGHT7>& out, int room, ReadReport& report) {
    out.clear();
    const std::optional<Long> declared = ReadLightCountLenient(in);
    report.lightsDeclared = declared.value_or(0);
    const int take = BoundedCount(declared, room, report);
    for (int i = 0; i < take; ++i) {
        D3DLIGHT7 light;
        if (!ReadLightLenient(in, light)) {
            report.complete = false;
            break;
        }
        out.push_back(light);
    }
    report.lightsTaken = static_cast<int>(out.size());
}

}  // namespace shared
