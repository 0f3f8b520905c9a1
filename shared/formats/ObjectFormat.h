// The object file (polygon count, texture and material list names, 33 lines per
// polygon) and its light file (count, 26 lines per light), over plain records. Two
// readers share one tokenizer (TextReader): the editor's lenient one, where a value
// that cannot be read is skipped and its field keeps what it held, and the game's
// strict one, where any such value fails the whole read. One writer; text is CR LF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/math/Records.h"
#include "shared/text/TextValues.h"

namespace shared {

// One polygon as stored: two triangles (c0, c1, c2) and (c2, c3, c0). Only x, y, z,
// tu and tv of each vertex are in the file; normals stay as they are.
struct PolyRecord {
    Long Visibility = 3;
    Integer TexIndex = -1;
    Integer MatIndex = -1;
    D3DVERTEX Vertex[6];
    friend bool operator==(const PolyRecord&, const PolyRecord&) = default;
};

// A whole object file: the two list names are bare file names as stored.
struct ObjectRecords {
    std::string TexList;
    std::string MatList;
    std::vector<PolyRecord> Polys;
};

// The game counts vertices in 16 bits: at most this many polygons per object.
inline constexpr int GamePolyLimit = 5461;

// Path with the last three characters of its file name replaced by "lig"; a name of
// fewer characters is replaced whole, so the light file stays in the object's folder.
// A character is a well-formed UTF-8 sequence or else a single byte, so a name in
// UTF-8 stays whole UTF-8.
std::string LightFilePath(const std::string& objectPath);

// True when a list name can stand in an object file's header: empty, or a bare file
// name without a double quote or a line break.
bool IsStorableListName(std::string_view name);

// The game's reader: false on any value that does not read as its type, a negative
// count, more than GamePolyLimit polygons or a text that ends early. Nothing after
// the last entry is read. On failure out holds the entries read completely before
// the fault.
bool ReadObjectStrict(std::string_view text, ObjectRecords& out);
// Same rules for the light file (count as Integer, 26 values per light).
bool ReadLightsStrict(std::string_view text, std::vector<D3DLIGHT7>& out);
// The same from a reader (over a file or text), which stops where the read stops.
bool ReadObjectStrict(TextReader& in, ObjectRecords& out);
bool ReadLightsStrict(TextReader& in, std::vector<D3DLIGHT7>& out);

// The strict readers on files; a missing exact name is looked up case-insensitively.
// False also when the file cannot be read.
bool ReadObjectFileStrict(const std::filesystem::path& path, ObjectRecords& out);
bool ReadLightFileStrict(const std::filesystem::path& path, std::vector<D3DLIGHT7>& out);

// The one writer: the file text of an object or light file.
std::string WriteObjectText(const ObjectRecords& object);
std::string WriteLightsText(const std::vector<D3DLIGHT7>& lights);
// Parts of the writer for callers that stream their own tables.
void WritePolyVertices(TextWriter& out, const D3DVERTEX (&vertex)[6]);  // 30 lines
void WriteLightRecord(TextWriter& out, const D3DLIGHT7& light);         // 26 lines
// The longest text count polygons with these list names can take, and count lights.
std::size_t ObjectTextBound(std::size_t count, std::string_view texList, std::string_view matList);
std::size_t LightsTextBound(std::size_t count);

// The object file's text straight from a table of count polygons of any type with the
// record's fields (Visibility, TexIndex, MatIndex, Vertex), into one text of the bound's
// size: the same bytes as WriteObjectText of the same records.
template <class Poly>
std::string WriteObjectTable(std::string_view texList, std::string_view matList, const Poly* polys,
                             std::size_t count) {
    TextWriter out(ObjectTextBound(count, texList, matList));
    out.WriteInteger(static_cast<Long>(count));
    out.WriteString(texList);
    out.WriteString(matList);
    for (std::size_t i = 0; i < count; ++i) {
        const Poly& poly = polys[i];
        out.WriteInteger(poly.Visibility);
        out.WriteInteger(poly.TexIndex);
        out.WriteInteger(poly.MatIndex);
        WritePolyVertices(out, poly.Vertex);
    }
    return out.Take();
}
// The light file's text from count lights.
std::string WriteLightsTable(const D3DLIGHT7* lights, std::size_t count);

// What a lenient read took from its files.
struct ReadReport {
    // false: a file ended before its declared contents, or a count was unreadable
    // or negative; only what was read completely was taken
    bool complete = true;
    int declared = 0;        // the polygon count the object file declared
    int taken = 0;           // polygons taken
    bool truncated = false;  // a declared count passed the room in its table; the rest was skipped
    bool opened = true;      // false: the object file could not be read at all (nothing changed)
    int lightsDeclared = 0;  // the count the light file declared
    int lightsTaken = 0;     // lights taken
};

// The lenient reader, value by value. Each Read* below reads by the skip rule and
// returns false only when the text ended before all its values were read.
struct ObjectHeader {
    std::optional<Long> count;  // nullopt: unreadable
    std::string texList, matList;
    bool ended = false;  // the text ended inside the header
};
ObjectHeader ReadObjectHeaderLenient(TextReader& in);
// Visibility, TexIndex, MatIndex and the 30 vertex values.
bool ReadPolyLenient(TextReader& in, PolyRecord& poly);
bool ReadPolyVerticesLenient(TextReader& in, D3DVERTEX (&vertex)[6]);
bool ReadLightLenient(TextReader& in, D3DLIGHT7& light);
// The light file's count; nullopt when it is unreadable or the text ended.
std::optional<Long> ReadLightCountLenient(TextReader& in);
// How many of a declared count fit into room; marks the report for an unreadable or
// negative count (complete = false) and for one above room (truncated).
int BoundedCount(std::optional<Long> count, int room, ReadReport& report);

// Whole files by the lenient rules, taking at most room entries; every entry starts
// from a default record. A polygon or light that ends early is not taken.
ReadReport ReadObjectLenient(std::string_view text, ObjectRecords& out, int room);
// Fills report.lightsDeclared and lightsTaken; marks complete and truncated as above.
void ReadLightsLenient(std::string_view text, std::vector<D3DLIGHT7>& out, int room,
                       ReadReport& report);
ReadReport ReadObjectLenient(TextReader& in, ObjectRecords& out, int room);
void ReadLightsLenient(TextReader& in, std::vector<D3DLIGHT7>& out, int room, ReadReport& report);

}  // namespace shared
