/*
 * Runs a generator into a staging folder and moves the results into the program folder, deciding
 * per file by comparing three hashes: the new file, the one present and the one in the manifest.
 * StageAndInstall drives the run, InstallFiles decides and moves, and the manifest it writes is
 * the basis for the next run's decisions.
 */
#include "tools/content/Install.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "shared/text/TextValues.h"
#include "shared/files/ReplaceFiles.h"

namespace content {
namespace fs = std::filesystem;

std::uint64_t HashFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        // The cast keeps a byte such as 0xFF from being sign-extended, which would flip the upper
        // 56 bits of the hash as well.
        hash ^= static_cast<unsigned char>(*it);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

Manifest ReadManifest(const fs::path& path) {
    Manifest manifest;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        try {
            // The right side is evaluated first, so a number that cannot be parsed throws before
            // an entry for the name is created.
            manifest[line.substr(tab + 1)] = std::stoull(line.substr(0, tab), nullptr, 16);
        } catch (const std::exception&) {
            // A damaged line only means that file is treated as not ours.
        }
    }
    return manifest;
}

bool WriteManifest(const fs::path& path, const Manifest& manifest) {
    std::ostringstream out;
    for (const auto& [name, hash] : manifest)
        out << std::hex << hash << '\t' << name << '\n';
    return shared::WriteFileAtomically(path, out.str());
}

InstallReport InstallFiles(const fs::path& staging, const fs::path& target) {
    InstallReport report;
    const fs::path manifestPath = target / ManifestName;
    Manifest manifest = ReadManifest(manifestPath);

    // Paths are collected before anything is moved, so the renames do not disturb a running
    // directory iteration.
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) report.errors.push_back("cannot list " + staging.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());

    for (const fs::path& source : files) {
        const fs::path relative = source.lexically_relative(staging);
        const std::string name = relative.generic_string();
        const fs::path destination = target / relative;
        // Taken before the rename, after which the source path no longer exists.
        const std::uint64_t fresh = HashFile(source);

        if (fs::exists(destination)) {
            const std::uint64_t present = HashFile(destination);
            const auto known = manifest.find(name);
            if (present == fresh) {
                // Recording the hash here makes an identical file count as the tool's own, so a
                // later run may replace it.
                manifest[name] = fresh;
                continue;
            }
            // With A in the manifest and C freshly generated, a present A is replaced and a
            // present B is kept. The old entry stays, so B is kept on later runs too.
            if (known == manifest.end() || known->second != present) {
                report.kept.push_back(name);
                continue;
            }
        }
        fs::create_directories(destination.parent_path(), ec);
        fs::rename(source, destination, ec);
        if (ec) {
            report.errors.push_back("cannot write " + destination.string() + ": " + ec.message());
            continue;
        }
        // Recorded only after the move succeeded; otherwise the old entry still describes the file
        // in place.
        manifest[name] = fresh;
        report.written.push_back(name);
    }

    if (!WriteManifest(manifestPath, manifest))
        report.errors.push_back("cannot write " + manifestPath.string());
    fs::remove_all(staging, ec);
    return report;
}

ContentReport StageAndInstall(const fs::path& programFolder, const Generator& generate) {
    ContentReport report;
    const fs::path staging = programFolder / ".make_content-new";
    std::error_code ec;
    // Leftovers of an interrupted run would otherwise be installed with the new files.
    fs::remove_all(staging, ec);
    if (!generate(staging, report.errors)) {
        fs::remove_all(staging, ec);
        return report;
    }
    report.install = InstallFiles(staging, programFolder);
    report.errors = report.install.errors;
    return report;
}

}  // namespace content
