// The scene's tables in use as bytes, field by field (no padding), with the counts and
// the list names: two scenes with equal bytes are equal in everything undo restores.
#pragma once

#include <string>

#include "editor/scene/CadModul.h"

namespace quobix::test {

inline std::string SceneBytes(const CadModul& cad) {
    std::string out;
    auto put = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    put(&cad.PolyCnt, sizeof cad.PolyCnt);
    for (int i = 0; i < cad.PolyCnt; ++i) {
        const Poly& p = cad.Polys[i];
        put(&p.Selected, sizeof p.Selected);
        put(p.Vertex, sizeof p.Vertex);
        put(&p.TexIndex, sizeof p.TexIndex);
        put(&p.TexAlign, sizeof p.TexAlign);
        put(&p.MatIndex, sizeof p.MatIndex);
        put(&p.Visibility, sizeof p.Visibility);
    }
    put(&cad.LightCnt, sizeof cad.LightCnt);
    for (int i = 0; i < cad.LightCnt; ++i) {
        put(&cad.Lights[i], sizeof cad.Lights[i]);
        out += cad.LightOn[i] ? '1' : '0';
    }
    out += cad.TexFile;
    out += '\n';
    out += cad.MatFile;
    return out;
}

}  // namespace quobix::test
