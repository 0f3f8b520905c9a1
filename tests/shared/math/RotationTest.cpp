/*
 * Pins down the signs and the order of rotations given as angles about x, y and z, using row
 * vectors as the matrix code does. It also separates points, which translation moves, from
 * directions, which it leaves alone.
 */
#include "shared/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shared {
namespace {

void ExpectNear(const D3DVECTOR& a, const D3DVECTOR& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(RotationTest, YawTurnsForwardTowardsMinusX) {
    const float h = 0.3f;
    ExpectNear(RotateVector({0, 0, 1}, {0, h, 0}), {-std::sin(h), 0, std::cos(h)});
}

TEST(RotationTest, EachAxisFollowsTheConvention) {
    const float a = 0.7f, c = std::cos(a), s = std::sin(a);
    const D3DVECTOR v{1, 2, 3};
    ExpectNear(RotateVector(v, {a, 0, 0}), {1, 2 * c + 3 * s, -2 * s + 3 * c});
    // About y, x becomes x * c - z * s, which is why a positive yaw takes (0, 0, 1) towards minus
    // x.
    ExpectNear(RotateVector(v, {0, a, 0}), {1 * c - 3 * s, 2, 1 * s + 3 * c});
    ExpectNear(RotateVector(v, {0, 0, a}), {1 * c + 2 * s, -1 * s + 2 * c, 3});
}

TEST(RotationTest, OrderIsXThenYThenZ) {
    const D3DVECTOR v{0.2f, -1.1f, 0.9f};
    const D3DVECTOR angles{0.4f, -0.8f, 1.3f};
    // Rotations about different axes do not commute, so three unequal angles reveal any other
    // order.
    const D3DVECTOR stepwise = RotateVector(
        RotateVector(RotateVector(v, {angles.x, 0, 0}), {0, angles.y, 0}), {0, 0, angles.z});
    ExpectNear(RotateVector(v, angles), stepwise);
}

TEST(RotationTest, TransformPointAppliesTranslationRow) {
    D3DMATRIX m = IdentityMatrix();
    m.m[3][0] = 5;
    ExpectNear(TransformPoint({1, 1, 1}, m), {6, 1, 1});
    ExpectNear(TransformVector({1, 1, 1}, m), {1, 1, 1});
}

}  // namespace
}  // namespace shared
