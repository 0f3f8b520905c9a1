// Floors of the editor's file work that run through none of our own file code: the
// object and light texts formatted with to_chars into one buffer each and written with
// the same writes, syncs, links and renames a save of two files makes (its journal in
// the program folder, both files, both folders, in the same order), and a raw reader
// that takes both files whole and parses every value with from_chars into records.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/formats/ObjectFormat.h"

namespace bench {

// The bytes of a file read whole; empty when it cannot be read.
inline std::string RawRead(const std::filesystem::path& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return text;
}

// One pass over the text: a line at a time, each value by from_chars.
class RawLines {
  public:
    explicit RawLines(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}
    std::string_view Line() {
        const char* nl = static_cast<const char*>(std::memchr(at_, '\n', std::size_t(end_ - at_)));
        const char* stop = nl ? nl : end_;
        std::string_view line(at_, std::size_t(stop - at_));
        at_ = nl ? nl + 1 : end_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    template <class T>
    void Value(T& value) {
        const std::string_view line = Line();
        std::from_chars(line.data(), line.data() + line.size(), value);
    }
    std::string Quoted() {
        std::string_view line = Line();
        if (line.size() >= 2) line = line.substr(1, line.size() - 2);
        return std::string(line);
    }

  private:
    const char* at_;
    const char* end_;
};

struct RawObject {
    shared::ObjectRecords object;
    std::vector<shared::D3DLIGHT7> lights;
};

inline void RawParseObject(std::string_view text, shared::ObjectRecords& out) {
    RawLines in(text);
    int count = 0;
    in.Value(count);
    out.TexList = in.Quoted();
    out.MatList = in.Quoted();
    out.Polys.resize(static_cast<std::size_t>(count));
    for (shared::PolyRecord& poly : out.Polys) {
        in.Value(poly.Visibility);
        in.Value(poly.TexIndex);
        in.Value(poly.MatIndex);
        for (auto& v : poly.Vertex) {
            in.Value(v.x);
            in.Value(v.y);
            in.Value(v.z);
            in.Value(v.tu);
            in.Value(v.tv);
        }
    }
}

inline void RawParseLights(std::string_view text, std::vector<shared::D3DLIGHT7>& out) {
    RawLines in(text);
    int count = 0;
    in.Value(count);
    out.resize(static_cast<std::size_t>(count));
    for (shared::D3DLIGHT7& l : out) {
        auto colour = [&](auto& c) {
            in.Value(c.a);
            in.Value(c.r);
            in.Value(c.g);
            in.Value(c.b);
        };
        auto vector = [&](auto& v) {
            in.Value(v.x);
            in.Value(v.y);
            in.Value(v.z);
        };
        colour(l.dcvAmbient);
        in.Value(l.dvAttenuation0);
        in.Value(l.dvAttenuation1);
        in.Value(l.dvAttenuation2);
        colour(l.dcvDiffuse);
        vector(l.dvDirection);
        in.Value(l.dltType);
        in.Value(l.dvFalloff);
        in.Value(l.dvPhi);
        vector(l.dvPosition);
        in.Value(l.dvRange);
        colour(l.dcvSpecular);
        in.Value(l.dvTheta);
    }
}

// Both files read whole and parsed.
inline void RawOpen(const std::filesystem::path& objectPath, RawObject& out) {
    RawParseObject(RawRead(objectPath), out.object);
    std::filesystem::path lights = objectPath;
    lights.replace_extension(".lig");
    RawParseLights(RawRead(lights), out.lights);
}

// Values appended with to_chars into one buffer of the bound's size.
class RawText {
  public:
    explicit RawText(std::size_t bound) : buffer_(new char[bound]), at_(buffer_.get()) {}
    template <class T>
    void Value(T value) {
        at_ = std::to_chars(at_, at_ + 24, value).ptr;
        *at_++ = '\r';
        *at_++ = '\n';
    }
    void Quoted(std::string_view text) {
        *at_++ = '"';
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
        *at_++ = '"';
        *at_++ = '\r';
        *at_++ = '\n';
    }
    std::string_view Text() const {
        return std::string_view(buffer_.get(), std::size_t(at_ - buffer_.get()));
    }

  private:
    std::unique_ptr<char[]> buffer_;
    char* at_;
};

template <class Poly>
void RawFormatObject(RawText& out, std::string_view tex, std::string_view mat, const Poly* polys,
                     int count) {
    out.Value(count);
    out.Quoted(tex);
    out.Quoted(mat);
    for (int i = 0; i < count; ++i) {
        const Poly& poly = polys[i];
        out.Value(poly.Visibility);
        out.Value(poly.TexIndex);
        out.Value(poly.MatIndex);
        for (const auto& v : poly.Vertex) {
            out.Value(v.x);
            out.Value(v.y);
            out.Value(v.z);
            out.Value(v.tu);
            out.Value(v.tv);
        }
    }
}

inline void RawFormatLights(RawText& out, const shared::D3DLIGHT7* lights, int count) {
    out.Value(count);
    for (int i = 0; i < count; ++i) {
        const shared::D3DLIGHT7& l = lights[i];
        auto colour = [&](const auto& c) {
            out.Value(c.a);
            out.Value(c.r);
            out.Value(c.g);
            out.Value(c.b);
        };
        auto vector = [&](const auto& v) {
            out.Value(v.x);
            out.Value(v.y);
            out.Value(v.z);
        };
        colour(l.dcvAmbient);
        out.Value(l.dvAttenuation0);
        out.Value(l.dvAttenuation1);
        out.Value(l.dvAttenuation2);
        colour(l.dcvDiffuse);
        vector(l.dvDirection);
        out.Value(l.dltType);
        out.Value(l.dvFalloff);
        out.Value(l.dvPhi);
        vector(l.dvPosition);
        out.Value(l.dvRange);
        colour(l.dcvSpecular);
        out.Value(l.dvTheta);
    }
}

// The file steps of a journalled save of two files that both exist, in a program
// folder base with the files in base/Objects: journal (prepared) synced with its folder,
// both new files written and synced beside their targets, the old ones linked aside, the folder
// synced, the journal committed and synced with its folder, the renames, the folder synced, the old
// ones and the journal removed and the program folder synced.
class RawSave {
  public:
    explicit RawSave(std::filesystem::path base) : base_(std::move(base)) {}

    bool Save(const std::string& object, std::string_view objectText, const std::string& lights,
              std::string_view lightText) {
        const std::string objects = (base_ / "Objects").string();
        const std::string journal = (base_ / "set.journal").string();
        bool ok = Journal(journal, true) && SyncFolder(base_.string());
        ok = ok && Write(object + ".saving", objectText) && Write(lights + ".saving", lightText);
        for (const std::string* target : {&object, &lights}) {
            ::unlink((*target + ".old").c_str());
            ok = ok && ::link(target->c_str(), (*target + ".old").c_str()) == 0;
        }
        ok = ok && SyncFolder(objects) && Journal(journal, true) && SyncFolder(base_.string());
        for (const std::string* target : {&object, &lights})
            ok = ok && ::rename((*target + ".saving").c_str(), target->c_str()) == 0;
        ok = ok && SyncFolder(objects);
        for (const std::string* target : {&object, &lights})
            ::unlink((*target + ".old").c_str());
        ::unlink(journal.c_str());
        if (journalFd_ >= 0) ::close(journalFd_);
        journalFd_ = -1;
        return ok && SyncFolder(base_.string());
    }

  private:
    static bool Write(const std::string& path, std::string_view text) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ok = ::fdatasync(fd) == 0 && ok;
        return ::close(fd) == 0 && ok;
    }
    static bool SyncFolder(const std::string& folder) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = ::fdatasync(fd) == 0;
        return ::close(fd) == 0 && ok;
    }
    // The journal's text put in place through a locked temporary; synced when durable.
    bool Journal(const std::string& path, bool durable) {
        static constexpr std::string_view text =
            "\"set journal\"\r\n\"prepared\"\r\n2\r\n\"write\"\r\n1\r\n\"Objects/Land.obj\"\r\n"
            "\"write\"\r\n1\r\n\"Objects/Land.lig\"\r\n\"end\"\r\n";
        const std::string temp = path + ".saving";
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        bool ok = ::flock(fd, LOCK_EX) == 0 &&
                  ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        if (durable) ok = ok && ::fdatasync(fd) == 0;
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
        if (journalFd_ >= 0) ::close(journalFd_);
        journalFd_ = fd;
        return ok;
    }

    std::filesystem::path base_;
    int journalFd_ = -1;
};

}  // namespace bench
