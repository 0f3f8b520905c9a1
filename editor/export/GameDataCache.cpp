/*
 * Builds the picture of the game data and recomputes each costly part when the values behind it
 * change. A fingerprint of the polygon corners guards the field, the free spots and the wall
 * points; the list of stops guards the two reach outlines; a second fingerprint guards the starts.
 * The wall points have to be refreshed first, because the stops and the starts are both worked out
 * from them. The caller gets a reference into the cache, so the next call changes what it shows.
 */
#include "editor/export/GameDataCache.h"

#include <cstring>

#include "editor/export/PlayStart.h"
#include "editor/export/SceneWalls.h"
#include "editor/view/ViewEye.h"
#include "shared/rules/StartPlacement.h"

namespace quobix {

namespace {

// FNV-1a over the bytes of the values given.
class Fnv {
  public:
    template <typename T>
    void Add(const T& value) {
        // The raw bytes are hashed, so 0.0f and -0.0f count as different values.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes)
            hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t SceneFingerprint(const SceneContent& scene) {
    Fnv fnv;
    fnv.Add(scene.PolyCnt);
    for (int i = 0; i < scene.PolyCnt; ++i)
        for (const D3DVERTEX& v : scene.Polys[i].Vertex) {
            fnv.Add(v.x);
            fnv.Add(v.y);
            fnv.Add(v.z);
        }
    return fnv.Value();
}

const GameDataPicture& GameDataCache::For(const SceneContent& scene, const SceneView& view,
                                          const DocumentState& doc, const ClickResults& results) {
    const std::uint64_t key = SceneFingerprint(scene);
    if (sceneKey_ != key) {
        sceneKey_ = key;
        startsKey_.reset();
        ++wallRuns_;
        const auto corners = SceneFieldCorners(scene);
        picture_.field = shared::FieldOfCorners(corners[0], corners[1]);
        picture_.freeSpots = shared::FreeSpotArea(picture_.field);
        picture_.generated = SceneWallPoints(scene).points;
    }
    // A count below zero means no points; cast directly, -1 would become a huge size.
    const auto n = static_cast<std::size_t>(std::max<Integer>(results.ColDetPntsCnt, 0));
    picture_.clicked.assign(results.ColDetPnts.begin(), results.ColDetPnts.begin() + n);
    std::vector<D3DVECTOR> stops = picture_.generated;
    stops.insert(stops.end(), picture_.clicked.begin(), picture_.clicked.end());
    // With 3 generated and 2 clicked points stops holds 5, so a new click redraws the outlines
    // without running the walls again.
    if (stops != reachOf_) {
        picture_.playerReach = SquaresOutline(stops, shared::PlayerHalfSide);
        picture_.botReach = SquaresOutline(stops, shared::BotHalfSide);
        reachOf_ = std::move(stops);
    }

    picture_.kept.reset();
    if (doc.PlayStart) picture_.kept = {doc.PlayStart->position, doc.PlayStart->heading};
    const ViewEye eye = PlayStartEye(doc, view);
    Fnv startsFnv;
    // The scene key goes in too, so changed walls place the starts again even when the eye has not
    // moved.
    startsFnv.Add(key);
    startsFnv.Add(eye.position.x);
    startsFnv.Add(eye.position.z);
    startsFnv.Add(eye.heading);
    if (startsKey_ != startsFnv.Value()) {
        startsKey_ = startsFnv.Value();
        const auto corners = SceneFieldCorners(scene);
        const shared::StartPlaces starts =
            shared::PlaceStarts(corners, picture_.generated, eye.position, eye.heading);
        picture_.starts = starts.starts;
        picture_.headings = starts.headings;
    }
    return picture_;
}

}  // namespace quobix
