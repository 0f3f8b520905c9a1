// Texture lists (".tex") and material lists (".mat") in the editor and the game layout,
// the folder test of the list editors and the power-of-two test of texture bitmaps.
// Names are bytes; bitmap names are bare file names resolved in programFolder/Textures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/math/Records.h"

namespace shared {

// Table sizes of the editor; readers never hold more, writers refuse more.
constexpr std::int16_t MaxTextures = 1000;
constexpr std::int16_t MaxMaterials = 100;

inline constexpr const char* TexturesFolder = "Textures";
inline constexpr const char* MaterialsFolder = "Materials";

// Low and high colour of a colour key, packed 0x00RRGGBB.
struct ColourKey {
    std::uint32_t low = 0, high = 0;
    friend bool operator==(const ColourKey&, const ColourKey&) = default;
};

struct EditorTexture {
    std::string name;          // bitmap file name without folder
    std::uint32_t colour = 0;  // transparency colour, PackColour
    ColourKey Key() const { return {colour, colour}; }
    friend bool operator==(const EditorTexture&, const EditorTexture&) = default;
};

struct EditorMaterial {
    std::string name;
    D3DMATERIAL7 material;
    friend bool operator==(const EditorMaterial&, const EditorMaterial&) = default;
};

enum class ListStatus {
    Ok,
    CannotOpen,  // no such file, or not readable; nothing read
    BadCount,    // count line missing, not an Integer or negative; nothing read
    EndedEarly,  // the file ended inside the entries; the complete entries are kept
    BadValue,    // a number line did not read; the complete entries before it are kept
    AboveLimit,  // the count passed the limit; the first `limit` entries were read
};

// What a reader took from a list file. `entries` holds every complete entry, so its
// size is the count to use. `line` is the 1-based line where reading stopped short
// (0 when Ok or AboveLimit). `badNames` lists, ascending, the indices into `entries`
// whose bitmap name is not a bare file name or holds a double quote: the entry is
// kept so that indices stay those of the file, but its name must never become a
// path; the caller refuses it. A short file that also declared too many entries
// reports the short-file status.
template <class Entry>
struct ListRead {
    std::vector<Entry> entries;
    ListStatus status = ListStatus::Ok;
    std::int16_t declaredCount = 0;
    std::size_t line = 0;
    std::vector<std::int16_t> badNames;

    // True when every declared entry was read (names may still be bad).
    bool Complete() const { return status == ListStatus::Ok; }
};

// Readers resolve the path case-insensitively when the exact name is missing.
ListRead<EditorTexture> ReadEditorTextureList(const std::filesystem::path& path);
ListRead<std::string> ReadGameTextureList(const std::filesystem::path& path);
ListRead<EditorMaterial> ReadEditorMaterialList(const std::filesystem::path& path);
ListRead<D3DMATERIAL7> ReadGameMaterialList(const std::filesystem::path& path);
// The same readers over text in memory.
ListRead<EditorTexture> ReadEditorTextureListText(std::string_view text);
ListRead<std::string> ReadGameTextureListText(std::string_view text);
ListRead<EditorMaterial> ReadEditorMaterialListText(std::string_view text);
ListRead<D3DMATERIAL7> ReadGameMaterialListText(std::string_view text);

// Writers replace the file only when all of it was written. They refuse (false, the
// file untouched) more entries than the limit, a string holding a double quote or a
// line break, and a bitmap name that is not a bare file name.
bool WriteEditorTextureList(const std::filesystem::path& path,
                            const std::vector<EditorTexture>& textures);
bool WriteGameTextureList(const std::filesystem::path& path, const std::vector<std::string>& names);
// The text WriteGameTextureList writes; nullopt when it would refuse the names.
std::optional<std::string> GameTextureListText(const std::vector<std::string>& names);
bool WriteEditorMaterialList(const std::filesystem::path& path,
                             const std::vector<EditorMaterial>& materials);
bool WriteGameMaterialList(const std::filesystem::path& path,
                           const std::vector<D3DMATERIAL7>& materials);
// The texts the other writers write; nullopt when they would refuse the list.
std::optional<std::string> EditorTextureListText(const std::vector<EditorTexture>& textures);
std::optional<std::string> EditorMaterialListText(const std::vector<EditorMaterial>& materials);
std::optional<std::string> GameMaterialListText(const std::vector<D3DMATERIAL7>& materials);

// True when the text can be stored as one quoted string line.
bool IsStorableString(std::string_view text);

// The names of an editor list in the game layout (the colours dropped).
std::vector<std::string> GameTextureNames(const std::vector<EditorTexture>& textures);

// Reads an editor texture list and writes its names as a game texture list. A source
// that cannot be read gives a game list with what was read (count 0 when nothing).
// Names in source.badNames are written as they are; the caller copies no bitmap for them.
struct TextureListConversion {
    ListRead<EditorTexture> source;
    bool written = false;
};
TextureListConversion ConvertTextureList(const std::filesystem::path& editorList,
                                         const std::filesystem::path& gameList);

// programFolder/Textures/name, each part found case-insensitively when the exact one
// is missing; an empty path when name is not a bare file name.
std::filesystem::path TexturePath(const std::filesystem::path& programFolder,
                                  std::string_view name);

// Width or height of a texture bitmap: 1, 2, 4, ... 16384.
bool IsPow2(std::int32_t value);

// True when the folder part of chosenPath (up to its last '/' or '\') is exactly
// programFolder/subFolder, compared without regard to case or the kind of separator;
// a file in a sub-folder of it, or a path without a folder, is refused.
bool IsInProgramSubFolder(std::string_view chosenPath, const std::filesystem::path& programFolder,
                          std::string_view subFolder);

}  // namespace shared
