/*
 * Tries the level folder, then the program folder; file system errors land in an error_code, so a
 * level path that cannot be examined counts as missing instead of throwing.
 */
#include "game/runtime/GameFiles.h"

#include <system_error>

#include "shared/files/Paths.h"

namespace bolto {

bool IsRealFolder(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status describes the link itself, where status would report the folder it points to.
    return std::filesystem::symlink_status(path, ec).type() ==
           std::filesystem::file_type::directory;
}

std::filesystem::path GameFiles::Find(std::string_view sub, std::string_view name) const {
    if (!shared::IsBareName(name)) return {};
    if (!level_.empty()) {
        const std::filesystem::path folder = level_ / sub;
        const std::filesystem::path file = folder / name;
        std::error_code ec;
        if (IsRealFolder(folder) &&
            std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::regular)
            return file;
    }
    return shared::FileInFolder(program_ / sub, name);
}

}  // namespace bolto
