// The scene's tables in use as bytes, field by field (no padding), with the counts and
// the list names: two scenes with equal bytes are equal in everything undo restores.
#pragma once

#include <string>

#include "editor/scene/CadModul.h"

namespace quobix::test {

inline std::string SceneBytes(const CadModul& cad) {
    std::string out;
    auto put = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    put(&cad.Scene.PolyCnt, sizeof cad.Scene.PolyCnt);
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        const Poly& p = cad.Scene.Polys[i];
        put(&cad.Sel.Selected[i], sizeof cad.Sel.Selected[i]);
        put(p.Vertex, sizeof p.Vertex);
        put(&p.TexIndex, sizeof p.TexIndex);
        put(&p.TexAlign, sizeof p.TexAlign);
        put(&p.MatIndex, sizeof p.MatIndex);
        put(&p.Visibility, sizeof p.Visibility);
    }
    put(&cad.Scene.LightCnt, sizeof cad.Scene.LightCnt);
    for (int i = 0; i < cad.Scene.LightCnt; ++i) {
        put(&cad.Scene.Lights[i], sizeof cad.Scene.Lights[i]);
        out += cad.Scene.LightOn[i] ? '1' : '0';
    }
    out += cad.Scene.TexFile;
    out += '\n';
    out += cad.Scene.MatFile;
    return out;
}

}  // namespace quobix::test
