// Recovery over a program folder of random files and journals: it never loses or
// changes a file that is not a helper of ours (no helper name, not named in a journal),
// a target named in a journal ends holding its own, its new or its kept bytes, and no
// journal is left. Input: records of a kind byte, a name and bytes, split by NUL.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "FuzzCheck.h"
#include "shared/files/FileSets.h"

namespace {

namespace fs = std::filesystem;

const char* const Folders[] = {"Data", "Materials", "Objects", "Textures"};
// Few names, so journals, targets and helpers meet.
const char* const Names[] = {"a",         "b",           "a.~old",    "a.~saving", "b.~old",
                             "b.~saving", "a.~old.~old", "c.~saving", "c"};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of this process's own, removed at its end.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("fuzz-file-sets-" + std::to_string(::getpid()));
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Base() {
    static const Folder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = FuzzText(data, size);
    const fs::path& base = Base();
    std::error_code ec;
    fs::remove_all(base, ec);
    for (const char* folder : Folders)
        fs::create_directories(base / folder);

    std::map<fs::path, std::string> before;  // every file laid out
    std::set<fs::path> journals;
    int journalCount = 0;
    while (!input.empty()) {
        const unsigned char kind = static_cast<unsigned char>(input[0]);
        input.remove_prefix(1);
        const std::size_t end = input.find('\0');
        const std::string_view bytes = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (kind % 4 == 0) {
            // A journal: the bytes as they are, or made well formed from them.
            const fs::path path =
                base / (std::string(shared::JournalPrefix) + std::to_string(journalCount++) +
                        std::string(shared::JournalSuffix));
            std::string text(bytes);
            if (kind & 4) {
                std::vector<shared::SetEntry> entries;
                for (std::size_t i = 0; i + 1 < bytes.size() && entries.size() < 6; i += 2) {
                    const auto b = static_cast<unsigned char>(bytes[i]);
                    entries.push_back(
                        {(b & 1) != 0, (b & 2) != 0, Folders[(b >> 2) % 4],
                         Names[static_cast<unsigned char>(bytes[i + 1]) % 2 ? 0 : 1]});
                    if (b & 0x40) entries.back().name = "c";
                }
                const auto phase = static_cast<shared::SetPhase>((kind >> 3) % 3);
                text = shared::JournalText(phase, entries);
                if (kind & 0x80) text.resize(text.size() / 2);  // cut short
            }
            Write(path, text);
            journals.insert(path);
            continue;
        }
        const fs::path path = base / Folders[kind % 4] / Names[(kind >> 2) % std::size(Names)];
        Write(path, bytes);
        before[path] = std::string(bytes);
    }

    // The targets the journals name, as recovery reads them.
    std::set<fs::path> named;
    for (const fs::path& journal : journals)
        for (const shared::SetEntry& e : shared::ParseJournal(Read(journal)).entries)
            named.insert(base / e.folder / e.name);

    shared::CleanProgramFolder(base);

    for (const auto& file : before) {
        const fs::path& path = file.first;
        const std::string& bytes = file.second;
        const std::string name = path.filename().string();
        if (shared::IsHelperName(name)) continue;
        if (!named.count(path)) {
            FUZZ_CHECK(fs::is_regular_file(path));
            FUZZ_CHECK(Read(path) == bytes);
            continue;
        }
        if (!fs::exists(path)) continue;  // a set's new file rolled back, or its removal finished
        const std::string now = Read(path);
        auto held = [&](const char* suffix) {
            const auto it = before.find(fs::path(path.string() + suffix));
            return it != before.end() && it->second == now;
        };
        FUZZ_CHECK(now == bytes || held(".~saving") || held(".~old"));
    }
    for (const fs::path& journal : journals)
        FUZZ_CHECK(!fs::exists(journal));
    return 0;
}
