// The editor's side of the object file (polygons and the names of the two list
// files) and its light file beside it: records of shared/ObjectFormat copied into
// and out of the scene's tables, with the editor's messages. Reading follows the
// skip rule: a value that cannot be read is skipped and its field keeps what it held.
// Counts are bounded by the tables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scene/CadModul.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "shared/text/TextValues.h"

namespace quobix {

using shared::LightFilePath;
using shared::ReadReport;

// The scene's polygons and lights as file records (list names as FileTitle).
shared::ObjectRecords ObjectRecordsOf(const SceneContent& scene);
std::vector<D3DLIGHT7> LightRecordsOf(const SceneContent& scene);

// Writes DocFile and its light file through temporaries; on failure both old
// files stay as they were and false is returned. Refuses an empty DocFile and one
// whose light file path would be DocFile itself, and list names that an object file
// cannot store (IsStorableListName of their FileTitle). Neither Saved nor the user is
// touched: the caller reports the outcome. Sets of killed saves that the write finished
// or rolled back first go into doc.Recovered.
bool SaveObjectFile(const SceneContent& scene, DocumentState& doc);
// The same, with the outcome of the write (busy: another program kept writing there).
shared::WriteOutcome WriteObjectFiles(const SceneContent& scene, DocumentState& doc);

// Single-value writers and readers of one polygon's 30 vertex lines and one light's 26 lines.
void WritePoly(const SceneContent& scene, shared::TextWriter& out, Integer index);
void WriteLight(const SceneContent& scene, shared::TextWriter& out, Integer index);
// False when the text ended before all values were read.
bool ReadPoly(SceneContent& scene, shared::TextReader& in, Integer index);
// Also switches the light on.
bool ReadLight(SceneContent& scene, shared::TextReader& in, Integer index);

// Reads the object file at path into the scene, replacing polygons, lights and the
// list file names, with the missing-file messages; sets DocFile, Saved and
// DocPartRead (set when the file was not taken whole).
ReadReport OpenObjectFile(CadModul& cad, const Services& svc, const std::string& path);
// Merges the object file at path into the scene: pasted polygons selected, lights
// appended, Saved false. When the table is full the rest of the file's polygons is
// skipped and the maximum-polygons message is shown once.
ReadReport PasteObjectFile(CadModul& cad, const Services& svc, const std::string& path);
// The same over text in memory: lightText nullopt stands for a missing light file;
// path names the document (the list files are still looked for on disk).
ReadReport OpenObjectText(CadModul& cad, const Services& svc, std::string_view objectText,
                          std::optional<std::string_view> lightText, const std::string& path);
ReadReport PasteObjectText(CadModul& cad, const Services& svc, std::string_view objectText,
                           std::optional<std::string_view> lightText, const std::string& path);
// The same over any readers (lightFile nullopt: missing).
ReadReport OpenObjectFrom(CadModul& cad, const Services& svc, shared::TextReader& in,
                          std::optional<shared::TextReader> lightFile, const std::string& path);
ReadReport PasteObjectFrom(CadModul& cad, const Services& svc, shared::TextReader& in,
                           std::optional<shared::TextReader> lightFile, const std::string& path);

// Shown when a list name stored in an object file is not a bare file name.
std::string BadListNameMessage(const std::string& kind, const std::string& name);
// Shown when a list chosen for the scene, or about to be saved with it, has a name an
// object file cannot store (shared::IsStorableListName).
std::string UnstorableListNameMessage(const std::string& kind, const std::string& name);

}  // namespace quobix
