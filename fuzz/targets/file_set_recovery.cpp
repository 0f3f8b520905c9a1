// Recovery over a program folder of random files and journals: it never loses or
// changes a file that is not a helper of ours (no helper name, not named in a journal),
// a target named in a journal ends holding its own, its new or its kept bytes, and no
// journal is left. Well formed journals record their helpers' bytes, or other bytes. Input: records
// of a kind byte, a name and bytes, split by NUL.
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
    // Well formed journals, written once every file is there: each entry records the
    // bytes of its target's helpers (what its writer would have recorded) when the
    // input's byte says so, or other bytes.
    struct Planned {
        fs::path path;
        shared::SetPhase phase;
        std::vector<shared::SetEntry> entries;
        std::vector<bool> matching;
        bool cut;
    };
    std::vector<Planned> planned;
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
            journals.insert(path);
            if (kind & 4) {
                Planned plan{path,
                             static_cast<shared::SetPhase>((kind >> 3) % 5),
                             {},
                             {},
                             (kind & 0x80) != 0};
                for (std::size_t i = 0; i + 1 < bytes.size() && plan.entries.size() < 6; i += 2) {
                    const auto b = static_cast<unsigned char>(bytes[i]);
                    const auto n = static_cast<unsigned char>(bytes[i + 1]);
                    plan.entries.push_back({(b & 1) != 0,
                                            (b & 2) != 0,
                                            Folders[(b >> 2) % 4],
                                            n % 2 ? "a" : "b",
                                            {},
                                            {}});
                    if (b & 0x40) plan.entries.back().name = "c";
                    plan.matching.push_back((n & 2) != 0);
                }
                planned.push_back(std::move(plan));
            } else {
                Write(path, bytes);
            }
            continue;
        }
        const fs::path path = base / Folders[kind % 4] / Names[(kind >> 2) % std::size(Names)];
        Write(path, bytes);
        before[path] = std::string(bytes);
    }

    for (Planned& plan : planned) {
        for (std::size_t i = 0; i < plan.entries.size(); ++i) {
            shared::SetEntry& e = plan.entries[i];
            const fs::path target = base / e.folder / e.name;
            auto recorded = [&](const char* suffix) {
                const auto it = before.find(fs::path(target.string() + suffix));
                return plan.matching[i] && it != before.end() ? shared::DigestOf(it->second)
                                                              : shared::DigestOf("other");
            };
            if (!e.removal) e.written = recorded(".~saving");
            if (e.existed) e.kept = recorded(".~old");
        }
        std::string text = shared::JournalText(plan.phase, plan.entries);
        if (plan.cut) text.resize(text.size() / 2);
        Write(plan.path, text);
    }

    // The targets the journals name, as recovery reads them.
    std::set<fs::path> named;
    for (const fs::path& journal : journals)
        for (const shared::SetEntry& e : shared::ParseJournal(Read(journal)).entries)
            named.insert(e.folder.empty() ? base / e.name : base / e.folder / e.name);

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
