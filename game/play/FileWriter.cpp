/*
 * Hands a write to the shared atomic replace and returns its result.
 */
#include "game/play/FileWriter.h"

#include "shared/files/ReplaceFiles.h"

namespace bolto {

bool FileWriter::Write(const std::filesystem::path& path, const std::string& bytes) {
    return shared::WriteFileAtomically(path, bytes);
}

}  // namespace bolto
