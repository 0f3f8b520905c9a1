/*
 * Gives polygons a texture, a material and texture coordinates, either projected along an axis,
 * fitted to single polygons or wrapped round an upright axis. The three functions work from first
 * to the end of the scene, so they are called right after a part is added.
 */
#include "tools/content/Surfacing.h"

#include <cmath>

#include "editor/scene/Geometry.h"
#include "editor/surfaces/MapTex.h"
#include "shared/math/RoundedConstants.h"

namespace content {
namespace {

constexpr float FullTurn = shared::FullTurn6_283185307;

void SetSurface(quobix::Poly& poly, Surface surface) {
    poly.TexIndex = surface.tex;
    poly.MatIndex = surface.mat;
}

}  // namespace

void LayBoxMapped(quobix::SceneContent& scene, Integer first, Surface surface, float tileU,
                  float tileV) {
    for (int i = first; i < scene.PolyCnt; ++i) {
        quobix::Poly& poly = scene.Polys[i];
        SetSurface(poly, surface);
        const auto* v = poly.Vertex;
        const quobix::D3DVECTOR n = quobix::TriNormal(
            quobix::CopyVector(v[0]), quobix::CopyVector(v[1]), quobix::CopyVector(v[2]));
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        for (auto& vertex : poly.Vertex) {
            // The largest normal component picks the plane to project on; ties go to y, then x.
            // Coordinates come from scene positions, so neighbouring pieces of one flat face
            // continue the pattern without a break. On upright faces y is negated because tv grows
            // downwards.
            if (ay >= ax && ay >= az) {
                vertex.tu = vertex.x / tileU;
                vertex.tv = vertex.z / tileV;
            } else if (ax >= az) {
                vertex.tu = vertex.z / tileU;
                vertex.tv = -vertex.y / tileV;
            } else {
                vertex.tu = vertex.x / tileU;
                vertex.tv = -vertex.y / tileV;
            }
        }
    }
}

void LayWhole(quobix::SceneContent& scene, Integer first, Surface surface) {
    for (int i = first; i < scene.PolyCnt; ++i) {
        quobix::Poly& poly = scene.Polys[i];
        SetSurface(poly, surface);
        // Front and back faces of a cuboid start at a lower corner; the half turn
        // puts the bitmap's top row at their top.
        poly.TexAlign = 2;
        quobix::MapTexSeparate(scene, static_cast<Integer>(i));
    }
}

void LayAround(quobix::SceneContent& scene, Integer first, Surface surface, float cx, float cz,
               int repeats, float tileV) {
    for (int i = first; i < scene.PolyCnt; ++i) {
        quobix::Poly& poly = scene.Polys[i];
        SetSurface(poly, surface);
        // Vertex 0 is the reference for the whole polygon, which must therefore span less than
        // half a turn.
        const float start = std::atan2(poly.Vertex[0].z - cz, poly.Vertex[0].x - cx);
        for (auto& vertex : poly.Vertex) {
            float angle = std::atan2(vertex.z - cz, vertex.x - cx);
            // Keep the polygon on one side of the seam.
            if (angle - start > FullTurn / 2) angle -= FullTurn;
            // The angle from atan2 jumps from pi to -pi. With start 3.0 and a vertex at -3.1, the
            // difference 6.1 exceeds half a turn and the angle becomes about 3.18; at two repeats
            // tu goes from 0.95 to 1.01, not back to -0.99 across the bitmap.
            if (start - angle > FullTurn / 2) angle += FullTurn;
            vertex.tu = angle / FullTurn * static_cast<float>(repeats);
            vertex.tv = -vertex.y / tileV;
        }
    }
}

}  // namespace content
