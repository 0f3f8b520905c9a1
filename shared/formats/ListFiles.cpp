/*
 * Reads and writes the texture and material lists, each in an editor form and a shorter game form.
 * Every reader runs through ReadList, which handles the count, the limit and the failures, and
 * gets a function that reads one entry. The writers first build the whole text and save it only if
 * each entry can be stored. An entry is known by its position, so order, duplicates and bad names
 * are kept on reading.
 */
#include "shared/formats/ListFiles.h"

#include <algorithm>
#include <cctype>

#include "shared/math/Colour.h"
#include "shared/files/Paths.h"
#include "shared/text/TextValues.h"
#include "shared/files/ReplaceFiles.h"

namespace shared {
namespace {

// Reads the count and then entries with readEntry(reader, entry) until the count, the
// limit or a failure; readEntry returns the status of its first read that failed.
template <class Entry, class ReadEntry>
ListRead<Entry> ReadList(std::optional<TextReader> reader, std::int16_t limit,
                         ReadEntry readEntry) {
    // Entries read before a failure stay in the result, so a caller must look at the status and
    // not just at whether there are entries.
    ListRead<Entry> result;
    if (!reader) {
        result.status = ListStatus::CannotOpen;
        return result;
    }
    std::int16_t count = 0;
    // A missing count is a BadCount as well, so an empty file does not come back as EndedEarly.
    if (reader->ReadInteger(count) != ReadStatus::Ok || count < 0) {
        result.status = ListStatus::BadCount;
        result.line = 1;
        return result;
    }
    // Keeps the number from the file even above the limit, so that a caller can tell how many
    // entries were left out.
    result.declaredCount = count;
    // With a limit of 10 and a count of 12, ten entries are read and the status becomes AboveLimit
    // at the end.
    const std::int16_t take = std::min(count, limit);
    result.entries.reserve(static_cast<std::size_t>(take));
    for (std::int16_t k = 0; k < take; ++k) {
        // A fresh entry each time, added only after a full read: one that breaks off in the middle
        // is dropped.
        Entry entry{};
        const ReadStatus status = readEntry(*reader, entry);
        if (status != ReadStatus::Ok) {
            result.status =
                status == ReadStatus::End ? ListStatus::EndedEarly : ListStatus::BadValue;
            // The first missing line, or the bad line just consumed.
            result.line =
                status == ReadStatus::End ? reader->LineNumber() : reader->LineNumber() - 1;
            return result;
        }
        result.entries.push_back(std::move(entry));
    }
    // Set last, so a list that is both too long and broken within the limit reports the break.
    if (count > limit) result.status = ListStatus::AboveLimit;
    return result;
}

// Runs the reads in order and stops at the first that is not Ok.
template <class... Reads>
ReadStatus All(Reads... reads) {
    // The fold below runs from left to right and calls nothing more once a read has failed. That
    // leaves the reader's line number at the failure, from which ReadList works out the line it
    // reports. The reads capture by reference, which holds because they are called before All
    // returns.
    ReadStatus status = ReadStatus::Ok;
    ((status == ReadStatus::Ok ? (status = reads(), 0) : 0), ...);
    return status;
}

ReadStatus ReadColourValue(TextReader& in, D3DCOLORVALUE& c) {
    // The file's order, not that of the struct, which has alpha last; WriteColourValue must match.
    return All([&] { return in.ReadSingle(c.a); }, [&] { return in.ReadSingle(c.r); },
               [&] { return in.ReadSingle(c.g); }, [&] { return in.ReadSingle(c.b); });
}

// Ambient, diffuse, emissive, power, specular; alpha first inside each colour.
ReadStatus ReadMaterialValues(TextReader& in, D3DMATERIAL7& m) {
    // Seventeen numbers: four colours of four and the power. D3DMATERIAL7 has its members in
    // another order, so the struct cannot be walked through instead.
    return All([&] { return ReadColourValue(in, m.ambient); },
               [&] { return ReadColourValue(in, m.diffuse); },
               [&] { return ReadColourValue(in, m.emissive); },
               [&] { return in.ReadSingle(m.power); },
               [&] { return ReadColourValue(in, m.specular); });
}

void WriteColourValue(TextWriter& out, const D3DCOLORVALUE& c) {
    out.WriteSingle(c.a);
    out.WriteSingle(c.r);
    out.WriteSingle(c.g);
    out.WriteSingle(c.b);
}

// The counterpart of ReadMaterialValues for both material lists; changing the order here alone
// would mix up the colours without any read failing.
void WriteMaterialValues(TextWriter& out, const D3DMATERIAL7& m) {
    WriteColourValue(out, m.ambient);
    WriteColourValue(out, m.diffuse);
    WriteColourValue(out, m.emissive);
    out.WriteSingle(m.power);
    WriteColourValue(out, m.specular);
}

// Used on reading, to report bad names, and on writing, to refuse them, so both sides agree on
// what a bad name is.
bool IsStorableBitmapName(std::string_view name) {
    return IsBareName(name) && IsStorableString(name);
}

template <class Entry, class NameOf>
void CollectBadNames(ListRead<Entry>& result, NameOf nameOf) {
    // Bad names are reported by index and stay in the list, because removing one would shift all
    // entries behind it. The indices fit 16 bits, as ReadList takes its limit as a 16-bit number.
    for (std::size_t k = 0; k < result.entries.size(); ++k)
        if (!IsStorableBitmapName(nameOf(result.entries[k])))
            result.badNames.push_back(static_cast<std::int16_t>(k));
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Folder text with '/' separators, lower case, no doubled separators or "." parts,
// ending in '/'.
std::string NormalFolder(std::string folder) {
    // Replaced before the path is built, since outside Windows a backslash is an ordinary
    // character of a name. "Data//Textures\.\" ends up as "data/textures/".
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // Works on the text alone: the disk is not asked, links are not followed, and ".." is resolved
    // together with the name before it.
    std::string normal = std::filesystem::path(Lower(folder)).lexically_normal().generic_string();
    // A folder given with and without its last separator must compare equal.
    if (normal.empty() || normal.back() != '/') normal.push_back('/');
    return normal;
}

}  // namespace

ListRead<EditorTexture> ReadEditorTextureListFrom(std::optional<TextReader> reader) {
    auto result = ReadList<EditorTexture>(
        std::move(reader), MaxTextures, [](TextReader& in, EditorTexture& t) {
            float r = 0, g = 0, b = 0;
            const ReadStatus status =
                All([&] { return in.ReadString(t.name); }, [&] { return in.ReadSingle(r); },
                    [&] { return in.ReadSingle(g); }, [&] { return in.ReadSingle(b); });
            // Packed even after a failed read, from zeros where a value is missing; ReadList then
            // drops the entry, so such a colour is never seen.
            t.colour = PackColour(r, g, b);
            return status;
        });
    // Runs whatever the status is, so a list that broke off still has its complete entries
    // checked.
    CollectBadNames(result, [](const EditorTexture& t) { return std::string_view(t.name); });
    return result;
}

ListRead<std::string> ReadGameTextureListFrom(std::optional<TextReader> reader) {
    auto result = ReadList<std::string>(
        std::move(reader), MaxTextures,
        [](TextReader& in, std::string& name) { return in.ReadString(name); });
    CollectBadNames(result, [](const std::string& name) { return std::string_view(name); });
    return result;
}

// The name comes before the values. It is not tested as a bitmap name, so badNames is not filled
// here.
ListRead<EditorMaterial> ReadEditorMaterialListFrom(std::optional<TextReader> reader) {
    return ReadList<EditorMaterial>(
        std::move(reader), MaxMaterials, [](TextReader& in, EditorMaterial& m) {
            return All([&] { return in.ReadString(m.name); },
                       [&] { return ReadMaterialValues(in, m.material); });
        });
}

ListRead<D3DMATERIAL7> ReadGameMaterialListFrom(std::optional<TextReader> reader) {
    return ReadList<D3DMATERIAL7>(std::move(reader), MaxMaterials, ReadMaterialValues);
}

bool IsStorableString(std::string_view text) {
    // Refuses just the double quote and the two line break characters; empty text passes.
    return text.find_first_of("\"\r\n") == std::string_view::npos;
}

std::optional<std::string> EditorTextureListText(const std::vector<EditorTexture>& textures) {
    // Tested first, so that no text is written that the reader would cut at its limit; it also
    // keeps the cast of the size below in range.
    if (textures.size() > static_cast<std::size_t>(MaxTextures)) return std::nullopt;
    TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(textures.size()));
    for (const auto& t : textures) {
        // One bad name gives up the whole text. Leaving the entry out would make the count wrong
        // and move the later indices.
        if (!IsStorableBitmapName(t.name)) return std::nullopt;
        // The packed colour goes out as three Singles in the order r, g, b, as
        // ReadEditorTextureListFrom takes them.
        const Rgb rgb = UnpackColour(t.colour);
        out.WriteString(t.name);
        out.WriteSingle(rgb.r);
        out.WriteSingle(rgb.g);
        out.WriteSingle(rgb.b);
    }
    return out.Text();
}

std::optional<std::string> GameTextureListText(const std::vector<std::string>& names) {
    if (names.size() > static_cast<std::size_t>(MaxTextures)) return std::nullopt;
    TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(names.size()));
    for (const auto& name : names) {
        // The same test as for the editor's list, so the names of a list that
        // EditorTextureListText accepts pass here too.
        if (!IsStorableBitmapName(name)) return std::nullopt;
        out.WriteString(name);
    }
    return out.Text();
}

std::optional<std::string> EditorMaterialListText(const std::vector<EditorMaterial>& materials) {
    if (materials.size() > static_cast<std::size_t>(MaxMaterials)) return std::nullopt;
    TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(materials.size()));
    for (const auto& m : materials) {
        // A looser test than for textures: a material's name may look like a path, as long as it
        // can be stored.
        if (!IsStorableString(m.name)) return std::nullopt;
        out.WriteString(m.name);
        WriteMaterialValues(out, m.material);
    }
    return out.Text();
}

// There are no names in this form, so too many materials is the only reason for nullopt.
std::optional<std::string> GameMaterialListText(const std::vector<D3DMATERIAL7>& materials) {
    if (materials.size() > static_cast<std::size_t>(MaxMaterials)) return std::nullopt;
    TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(materials.size()));
    for (const auto& m : materials)
        WriteMaterialValues(out, m);
    return out.Text();
}

bool WriteEditorTextureList(const std::filesystem::path& path,
                            const std::vector<EditorTexture>& textures) {
    const auto text = EditorTextureListText(textures);
    // Without a text nothing is written: the old file stays and the result is false, the same as
    // for a failed write.
    return text && WriteFileAtomically(path, *text);
}

bool WriteGameTextureList(const std::filesystem::path& path,
                          const std::vector<std::string>& names) {
    const auto text = GameTextureListText(names);
    return text && WriteFileAtomically(path, *text);
}

bool WriteEditorMaterialList(const std::filesystem::path& path,
                             const std::vector<EditorMaterial>& materials) {
    const auto text = EditorMaterialListText(materials);
    return text && WriteFileAtomically(path, *text);
}

bool WriteGameMaterialList(const std::filesystem::path& path,
                           const std::vector<D3DMATERIAL7>& materials) {
    const auto text = GameMaterialListText(materials);
    return text && WriteFileAtomically(path, *text);
}

// One name for each texture, in order and with duplicates, so index k means the same texture in
// both lists.
std::vector<std::string> GameTextureNames(const std::vector<EditorTexture>& textures) {
    std::vector<std::string> names;
    names.reserve(textures.size());
    for (const auto& t : textures)
        names.push_back(t.name);
    return names;
}

TextureListConversion ConvertTextureList(const std::filesystem::path& editorList,
                                         const std::filesystem::path& gameList) {
    // Carries two separate outcomes: source tells how far the editor's list was read, written only
    // whether the game's list was saved. A caller needs both.
    TextureListConversion result;
    result.source = ReadEditorTextureList(editorList);
    // Bad names go over as read, so the indices of the polygons keep their meaning;
    // the game refuses them when it reads the list.
    TextWriter out;
    // Counts the entries really read, not declaredCount, so that the count matches the names
    // below. GameTextureListText cannot be used here, as it gives nothing at the first bad name.
    out.WriteInteger(static_cast<std::int32_t>(result.source.entries.size()));
    for (const auto& t : result.source.entries)
        out.WriteString(t.name);
    result.written = WriteFileAtomically(gameList, out.Text());
    return result;
}

std::filesystem::path TexturePath(const std::filesystem::path& programFolder,
                                  std::string_view name) {
    return FileInFolder(programFolder / TexturesFolder, name);
}

bool IsPow2(std::int32_t value) {
    // Doubles p up to the first power not below value: 256 stops at 256 and is accepted, 300 stops
    // at 512 and is not. The bound of 16384 refuses anything larger and keeps p from overflowing;
    // zero and negative values never enter the loop.
    std::int32_t p = 1;
    while (p < value && p < 16384)
        p *= 2;
    return value >= 1 && p == value;
}

bool IsInProgramSubFolder(std::string_view chosenPath, const std::filesystem::path& programFolder,
                          std::string_view subFolder) {
    const std::string folder = FilePath(chosenPath);
    if (folder.empty()) return false;
    // Both sides are brought to the same form, so case and the kind of separator do not matter.
    // The folders must be equal: one further down inside subFolder does not count.
    return NormalFolder(folder) ==
           NormalFolder(programFolder.string() + "/" + std::string(subFolder) + "/");
}

}  // namespace shared

namespace shared {

// The readers from here on choose only the source. A file that cannot be opened reaches ReadList
// as an empty reader and becomes CannotOpen.
ListRead<EditorTexture> ReadEditorTextureList(const std::filesystem::path& path) {
    return ReadEditorTextureListFrom(TextReader::FromFile(ResolvePath(path)));
}
// Text in memory always gives a reader, so CannotOpen cannot come from here; empty text is a
// BadCount.
ListRead<EditorTexture> ReadEditorTextureListText(std::string_view text) {
    return ReadEditorTextureListFrom(TextReader(text));
}
ListRead<std::string> ReadGameTextureList(const std::filesystem::path& path) {
    return ReadGameTextureListFrom(TextReader::FromFile(ResolvePath(path)));
}
ListRead<std::string> ReadGameTextureListText(std::string_view text) {
    return ReadGameTextureListFrom(TextReader(text));
}
ListRead<EditorMaterial> ReadEditorMaterialList(const std::filesystem::path& path) {
    return ReadEditorMaterialListFrom(TextReader::FromFile(ResolvePath(path)));
}
ListRead<EditorMaterial> ReadEditorMaterialListText(std::string_view text) {
    return ReadEditorMaterialListFrom(TextReader(text));
}
// Materials without names, told apart by position alone, so these must stand in the same order as
// in the editor's list.
ListRead<D3DMATERIAL7> ReadGameMaterialList(const std::filesystem::path& path) {
    return ReadGameMaterialListFrom(TextReader::FromFile(ResolvePath(path)));
}
ListRead<D3DMATERIAL7> ReadGameMaterialListText(std::string_view text) {
    return ReadGameMaterialListFrom(TextReader(text));
}

}  // namespace shared
