// The object file (polygons and the names of the two list files) and its light
// file beside it ("lig" in place of the last three characters of the path).
// Reading follows the skip rule: a value that cannot be read is skipped and its
// field keeps what it held. Counts are bounded by the tables.
#pragma once

#include <filesystem>
#include <string>

#include "editor/scene/CadModul.h"
#include "shared/TextValues.h"

namespace quobix {

// Path with its last three characters replaced by "lig".
std::string LightFilePath(const std::string& objectPath);

// Writes DocFile and its light file through temporaries; on failure both old
// files stay as they were and false is returned. Refuses an empty DocFile and one
// whose light file path would be DocFile itself. Neither Saved nor the user is
// touched: the caller reports the outcome.
bool SaveObjectFile(CadModul& cad);

// Single-value writers and readers of one polygon's 30 vertex lines and one light's 26 lines.
void WritePoly(const CadModul& cad, shared::TextWriter& out, Integer index);
void WriteLight(const CadModul& cad, shared::TextWriter& out, Integer index);
// False when the text ended before all values were read.
bool ReadPoly(CadModul& cad, shared::TextReader& in, Integer index);
// Also switches the light on.
bool ReadLight(CadModul& cad, shared::TextReader& in, Integer index);

struct ReadReport {
    // false: a file ended before its declared contents, or a count was unreadable
    // or negative; only what was read completely was taken
    bool complete = true;
    int declared = 0;        // the polygon count the object file declared
    int taken = 0;           // polygons taken into the table
    bool truncated = false;  // a declared count passed the room in its table; the rest was skipped
    bool opened = true;      // false: the object file could not be read at all (nothing changed)
    int lightsDeclared = 0;  // the count the light file declared
    int lightsTaken = 0;     // lights taken into the table
};

// Reads the object file at path into the scene, replacing polygons, lights and the
// list file names, with the missing-file messages; sets DocFile and Saved.
ReadReport OpenObjectFile(CadModul& cad, const std::string& path);
// Merges the object file at path into the scene: pasted polygons selected, lights
// appended, Saved false. When the table is full the rest of the file's polygons is
// skipped and the maximum-polygons message is shown once.
ReadReport PasteObjectFile(CadModul& cad, const std::string& path);

// Shown when a list name stored in an object file is not a bare file name.
std::string BadListNameMessage(const std::string& kind, const std::string& name);

}  // namespace quobix
