/*
 * Parses object and light texts value by value with a TextReader, giving up at the first value
 * that does not read as its type. Both readers fill a local result and move it to the caller only
 * at the end, so a failure leaves the caller's data as it was. The order of the reads is the file
 * format and must not be changed.
 */
#include "game/runtime/PendingFormat.h"

#include "shared/TextValues.h"

namespace shared {
namespace {

// Alpha comes first in the text, before red, green and blue.
bool Colour(TextReader& in, D3DCOLORVALUE& c) {
    return in.ReadSingle(c.a) == ReadStatus::Ok && in.ReadSingle(c.r) == ReadStatus::Ok &&
           in.ReadSingle(c.g) == ReadStatus::Ok && in.ReadSingle(c.b) == ReadStatus::Ok;
}

bool Vector(TextReader& in, D3DVECTOR& v) {
    return in.ReadSingle(v.x) == ReadStatus::Ok && in.ReadSingle(v.y) == ReadStatus::Ok &&
           in.ReadSingle(v.z) == ReadStatus::Ok;
}

}  // namespace

bool ReadObjectStrict(std::string_view text, ObjectRecords& out) {
    TextReader in(text);
    Integer count = 0;
    // The limit of 5461 polygons with six vertices each makes 32766 vertices, which still fits a
    // 16-bit Integer. A count of 0 is accepted and gives an empty list.
    if (in.ReadInteger(count) != ReadStatus::Ok || count < 0 || count > GamePolyLimit) return false;
    ObjectRecords read;
    if (in.ReadString(read.TexList) != ReadStatus::Ok) return false;
    if (in.ReadString(read.MatList) != ReadStatus::Ok) return false;
    read.Polys.resize(static_cast<std::size_t>(count));
    for (PolyRecord& p : read.Polys) {
        if (in.ReadLong(p.Visibility) != ReadStatus::Ok) return false;
        if (in.ReadInteger(p.TexIndex) != ReadStatus::Ok) return false;
        if (in.ReadInteger(p.MatIndex) != ReadStatus::Ok) return false;
        // Position and texture coordinates are all the text holds for a vertex; the other members
        // keep their defaults.
        for (D3DVERTEX& v : p.Vertex) {
            if (in.ReadSingle(v.x) != ReadStatus::Ok || in.ReadSingle(v.y) != ReadStatus::Ok ||
                in.ReadSingle(v.z) != ReadStatus::Ok || in.ReadSingle(v.tu) != ReadStatus::Ok ||
                in.ReadSingle(v.tv) != ReadStatus::Ok)
                return false;
        }
    }
    out = std::move(read);
    return true;
}

bool ReadLightsStrict(std::string_view text, std::vector<D3DLIGHT7>& out) {
    TextReader in(text);
    Integer count = 0;
    // The count is checked before it sizes the vector, because a negative one would become a huge
    // size_t.
    if (in.ReadInteger(count) != ReadStatus::Ok || count < 0) return false;
    std::vector<D3DLIGHT7> read(static_cast<std::size_t>(count));
    for (D3DLIGHT7& l : read) {
        if (!Colour(in, l.dcvAmbient) || in.ReadSingle(l.dvAttenuation0) != ReadStatus::Ok ||
            in.ReadSingle(l.dvAttenuation1) != ReadStatus::Ok ||
            in.ReadSingle(l.dvAttenuation2) != ReadStatus::Ok || !Colour(in, l.dcvDiffuse) ||
            !Vector(in, l.dvDirection) || in.ReadLong(l.dltType) != ReadStatus::Ok ||
            in.ReadSingle(l.dvFalloff) != ReadStatus::Ok ||
            in.ReadSingle(l.dvPhi) != ReadStatus::Ok || !Vector(in, l.dvPosition) ||
            in.ReadSingle(l.dvRange) != ReadStatus::Ok || !Colour(in, l.dcvSpecular) ||
            in.ReadSingle(l.dvTheta) != ReadStatus::Ok)
            return false;
    }
    out = std::move(read);
    return true;
}

// Swaps the last three characters without looking for a dot: "room.obj" becomes "room.lig". The
// length check keeps the subtraction from wrapping around on shorter paths.
std::string LightFilePath(const std::string& objectPath) {
    if (objectPath.size() < 3) return "lig";
    return objectPath.substr(0, objectPath.size() - 3) + "lig";
}

}  // namespace shared
