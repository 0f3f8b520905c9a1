#include <algorithm>

#include "editor/lights/LightTemplate.h"
#include "editor/preview/Rv3d.h"
#include "editor/scene/Geometry.h"
#include "shared/Matrices.h"

namespace quobix {

namespace {

constexpr shared::D3DCOLOR White = 0xFFFFFFFF;

}  // namespace

void Rv3d::SetCamera(const D3DVECTOR& eye, const D3DVECTOR& direction) {
    if (!Dev) return;
    const D3DVECTOR at{eye.x + direction.x, eye.y + direction.y, eye.z + direction.z};
    // Looking straight up or down has no view matrix; the last one stays.
    const auto view = shared::ViewMatrix(eye, at, {0, 1, 0});
    if (!view) return;
    DeviceUse use(platform_);
    Dev->SetTransform(shared::D3DTRANSFORMSTATE_VIEW, *view);
}

void Rv3d::RenderPreview() {
    if (!Dev) return;
    DeviceUse use(platform_);
    shared::Device& dev = *Dev;

    const D3DVECTOR direction =
        RotatePoint(cad_, {0, 0, 1}, {0, 0, 0}, {-cad_.ViewRot.y, -cad_.ViewRot.x, 0});
    SetCamera(cad_.ViewPos, direction);

    dev.Clear(ViewRect, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, White, 1.0f);
    dev.BeginScene();

    // Polygons added after the vertices were copied are not drawn.
    const Integer drawable = static_cast<Integer>(
        std::min<std::size_t>(PrevVerts.size() / 6, static_cast<std::size_t>(MaxPolys)));
    const Integer polyCnt = std::min(cad_.PolyCnt, drawable);
    Integer lastTex = -1;
    Integer lastMat = -1;
    Long lastVisibility = 0;
    for (Integer i = 0; i < polyCnt; ++i) {
        const Poly& poly = cad_.Polys[static_cast<std::size_t>(i)];
        if (poly.TexIndex < 0) continue;
        if (poly.TexIndex != lastTex) {
            const bool loaded = poly.TexIndex < PrevTexCnt;
            dev.SetTexture(
                0, loaded ? PrevTex[static_cast<std::size_t>(poly.TexIndex)] : shared::NoTexture);
            lastTex = poly.TexIndex;
        }
        if (poly.MatIndex < 0) continue;
        if (poly.MatIndex != lastMat) {
            const bool loaded = poly.MatIndex < PrevMatCnt;
            dev.SetMaterial(loaded ? PrevMat[static_cast<std::size_t>(poly.MatIndex)]
                                   : MatTemplate());
            lastMat = poly.MatIndex;
        }
        if (poly.Visibility != lastVisibility) {
            dev.SetRenderState(shared::D3DRENDERSTATE_CULLMODE,
                               static_cast<std::uint32_t>(poly.Visibility));
            lastVisibility = poly.Visibility;
        }
        dev.DrawPrimitive(shared::D3DPT_TRIANGLELIST, &PrevVerts[static_cast<std::size_t>(i) * 6],
                          6);
    }

    dev.EndScene();
    platform_.Present(dev);
}

}  // namespace quobix
