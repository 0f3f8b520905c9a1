/*
 * Draws one frame of the preview from the tables LoadPreview filled. RenderPreview sets the
 * camera, clears the view, walks the polygons in table order and presents the result. Neighbouring
 * polygons with equal texture, material and cull mode are gathered into a run. The run has to be
 * sent before any of these states changes, since its polygons belong to the states set so far.
 */
#include <algorithm>

#include "editor/lights/LightTemplate.h"
#include "editor/preview/Rv3d.h"
#include "editor/scene/Geometry.h"
#include "shared/math/Matrices.h"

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
    RenderPreview(DrawPath::Batched);
}

void Rv3d::RenderPreview(DrawPath path) {
    if (!Dev) return;
    DeviceUse use(platform_);
    shared::Device& dev = *Dev;

    // The +z axis is the unturned view direction; the negated view angles turn it.
    const D3DVECTOR direction = RotatePoint(cad_.View.RotCache, {0, 0, 1}, {0, 0, 0},
                                            {-cad_.View.ViewRot.y, -cad_.View.ViewRot.x, 0});
    SetCamera(cad_.View.ViewPos, direction);

    dev.Clear(ViewRect, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, White, 1.0f);
    dev.BeginScene();

    // Polygons added after the vertices were copied are not drawn.
    const Integer drawable = static_cast<Integer>(
        std::min<std::size_t>(PrevVerts.size() / 6, static_cast<std::size_t>(MaxPolys)));
    // PolyCnt may also have shrunk since the copy, so the smaller number counts. A negative one
    // draws nothing.
    const Integer polyCnt = std::min(cad_.Scene.PolyCnt, drawable);
    // The polygons first .. end - 1 wait to be drawn with the states set last.
    Integer first = 0, end = 0;
    // Rounded down to whole polygons so that none is split between draws: a limit of 100 vertices
    // would give 16 polygons, 96 vertices.
    const Integer mostPerDraw = shared::MaxPrimitiveVertices / 6;
    // Sends the waiting run and empties it. For polygons 2 to 4, first is 2 and end is 5, so the
    // draw starts at vertex 12 and takes 18. With an empty run the loop does nothing, so an extra
    // call does no harm.
    auto flush = [&] {
        for (Integer from = first; from < end; from += mostPerDraw) {
            const std::int32_t count = std::min<std::int32_t>(end - from, mostPerDraw) * 6;
            if (PrevBuffer != shared::NoVertexBuffer && path == DrawPath::Batched)
                dev.DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, PrevBuffer, from * 6, count);
            else
                dev.DrawPrimitive(shared::D3DPT_TRIANGLELIST,
                                  &PrevVerts[static_cast<std::size_t>(from) * 6], count);
        }
        first = end = 0;
    };
    // Negative indices are skipped below, so -1 matches no polygon and the first one drawn sets
    // its texture and material.
    Integer lastTex = -1;
    Integer lastMat = -1;
    Long lastVisibility = 0;
    for (Integer i = 0; i < polyCnt; ++i) {
        const Poly& poly = cad_.Scene.Polys[static_cast<std::size_t>(i)];
        if (poly.TexIndex < 0) continue;
        if (poly.TexIndex != lastTex) {
            flush();
            const bool loaded = poly.TexIndex < PrevTexCnt;
            dev.SetTexture(
                0, loaded ? PrevTex[static_cast<std::size_t>(poly.TexIndex)] : shared::NoTexture);
            lastTex = poly.TexIndex;
        }
        if (poly.MatIndex < 0) continue;
        if (poly.MatIndex != lastMat) {
            flush();
            const bool loaded = poly.MatIndex < PrevMatCnt;
            dev.SetMaterial(loaded ? PrevMat[static_cast<std::size_t>(poly.MatIndex)]
                                   : MatTemplate());
            lastMat = poly.MatIndex;
        }
        if (poly.Visibility != lastVisibility) {
            flush();
            dev.SetRenderState(shared::D3DRENDERSTATE_CULLMODE,
                               static_cast<std::uint32_t>(poly.Visibility));
            lastVisibility = poly.Visibility;
        }
        // A skipped polygon leaves a hole that a run must not cover: with 0 to 2 waiting, end is
        // 3; if 3 is skipped, polygon 4 finds end != 4, sends the run and starts a new one.
        if (path == DrawPath::PerPolygon || end != i) flush();
        if (first == end) first = i;
        end = i + 1;
    }
    // The last run has no state change after it to send it.
    flush();

    dev.EndScene();
    platform_.Present(dev);
}

}  // namespace quobix
