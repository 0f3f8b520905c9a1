/*
 * Checks the camera, projection and normal matrices against points and elements worked out by
 * hand. Vectors are rows multiplied from the left, so translation sits in row 3 and a view matrix
 * comes before the projection in a product. The functions that can fail return an optional, which
 * the tests assert before they dereference it. Homogeneous keeps w, so a test can divide by it or
 * look at its sign.
 */
#include "shared/math/Matrices.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "shared/math/Rotation.h"

namespace shared {
namespace {

// v * m with w = 1, as (x, y, z, w).
std::array<float, 4> Homogeneous(const D3DVECTOR& v, const D3DMATRIX& m) {
    // The result is left undivided: after a projection w carries the depth ahead of the eye, and
    // dividing here would hide a negative one.
    std::array<float, 4> r{};
    for (int c = 0; c < 4; ++c)
        r[c] = v.x * m.m[0][c] + v.y * m.m[1][c] + v.z * m.m[2][c] + m.m[3][c];
    return r;
}

// The tolerance is absolute, which suits the small coordinates used here, where sines and square
// roots leave rounding errors.
void ExpectNearPoint(const D3DVECTOR& a, const D3DVECTOR& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

// The first three are world coordinates; inCamera is where the point must land once the view
// matrix is applied.
struct LookAtCase {
    D3DVECTOR eye, at, point, inCamera;
};

// Camera space: x right, y up, z ahead of the eye (left-handed).
const LookAtCase LookAtCases[] = {
    {{0, 0, 0}, {0, 0, 1}, {1, 2, 3}, {1, 2, 3}},     // already camera space
    {{2, 5, -5}, {2, 5, -4}, {2, 5, 0}, {0, 0, 5}},   // the preview's start camera
    {{2, 5, -5}, {2, 5, -4}, {3, 7, -5}, {1, 2, 0}},  // translation only
    {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}},     // looking along +x
    {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},    // +z is then on the left
    {{0, 0, 0}, {0, 0, -3}, {1, 0, -1}, {-1, 0, 1}},  // looking back along -z
    {{0, 0, 0}, {0, -1, 1}, {0, 0, 1}, {0, 0.70710677f, 0.70710677f}},  // looking down
};

TEST(MatricesTest, ViewMatrixMapsPointsIntoCameraSpace) {
    for (const LookAtCase& c : LookAtCases) {
        SCOPED_TRACE(testing::Message() << "eye " << c.eye.x << "," << c.eye.y << "," << c.eye.z
                                        << " at " << c.at.x << "," << c.at.y << "," << c.at.z);
        const auto view = ViewMatrix(c.eye, c.at, {0, 1, 0});
        ASSERT_TRUE(view.has_value());
        ExpectNearPoint(TransformPoint(c.point, *view), c.inCamera);
        // The last column must be exactly (0, 0, 0, 1), so that a transformed point keeps w = 1
        // and needs no division.
        EXPECT_EQ(view->m[0][3], 0);
        EXPECT_EQ(view->m[1][3], 0);
        EXPECT_EQ(view->m[2][3], 0);
        EXPECT_EQ(view->m[3][3], 1);
    }
}

TEST(MatricesTest, ViewMatrixHasTheAxesAsColumns) {
    // Looking along +x: camera x = up x ahead = (0, 0, -1), camera y = (0, 1, 0).
    const auto view = ViewMatrix({1, 2, 3}, {5, 2, 3}, {0, 1, 0});
    ASSERT_TRUE(view.has_value());
    // Row 3 holds minus the eye's dot product with each axis: for the eye (1, 2, 3) that is 3
    // along (0, 0, -1), -2 along (0, 1, 0) and -1 along (1, 0, 0).
    const float expected[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {3, -2, -1, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(view->m[r][c], expected[r][c], 1e-6) << r << "," << c;
}

// No axes can be built when the eye equals the target, when the view runs parallel to up, or when
// up is zero: a direction or cross product would have length 0.
TEST(MatricesTest, ViewMatrixRefusesADegenerateCamera) {
    EXPECT_FALSE(ViewMatrix({1, 1, 1}, {1, 1, 1}, {0, 1, 0}).has_value());
    EXPECT_FALSE(ViewMatrix({0, 0, 0}, {0, 4, 0}, {0, 1, 0}).has_value());
    EXPECT_FALSE(ViewMatrix({0, 0, 0}, {0, 0, 1}, {0, 0, 0}).has_value());
}

TEST(MatricesTest, ProjectionMatrixIsD3DsPerspectiveWithTheVerticalScaledByTheAspect) {
    const float nearPlane = 0.01f, farPlane = 1000, fov = 1.570795f, aspect = 800.0f / 600;
    const auto projection = ProjectionMatrix(nearPlane, farPlane, fov, aspect);
    ASSERT_TRUE(projection.has_value());
    const float scale = 1 / std::tan(fov / 2);
    // With this q, depth z maps to q * (z - near) / z, which is 0 at the near plane and 1 at the
    // far plane.
    const float q = farPlane / (farPlane - nearPlane);
    const float expected[4][4] = {
        {scale, 0, 0, 0}, {0, scale * aspect, 0, 0}, {0, 0, q, 1}, {0, 0, -q * nearPlane, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(projection->m[r][c], expected[r][c]) << r << "," << c;
    EXPECT_NEAR(scale, 1.0f, 1e-5);  // a right angle of view across
    EXPECT_NEAR(projection->m[1][1], 1.33333f, 1e-4);
}

TEST(MatricesTest, DepthRunsFromZeroAtTheNearPlaneToOneAtTheFarPlane) {
    const auto view = ViewMatrix({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    const auto projection = ProjectionMatrix(0.01f, 1000, 1.570795f, 4.0f / 3);
    ASSERT_TRUE(view && projection);
    // View comes first because row vectors meet the left factor first; swapped, the points would
    // be projected before they are in camera space.
    const D3DMATRIX viewProjection = MatrixMultiply(*view, *projection);

    const auto ahead = Homogeneous({0, 0, 1}, viewProjection);
    EXPECT_GT(ahead[2] / ahead[3], 0);
    EXPECT_LT(ahead[2] / ahead[3], 1);
    // w is the camera-space depth itself, here 1, because the projection copies z into it.
    EXPECT_FLOAT_EQ(ahead[3], 1);

    const auto atNear = Homogeneous({0, 0, 0.01f}, viewProjection);
    EXPECT_NEAR(atNear[2] / atNear[3], 0, 1e-6);
    const auto atFar = Homogeneous({0, 0, 1000}, viewProjection);
    EXPECT_NEAR(atFar[2] / atFar[3], 1, 1e-6);
    const auto behind = Homogeneous({0, 0, -1}, viewProjection);
    // Depth divided by w could look plausible for a point behind the eye; only the negative w
    // tells it apart.
    EXPECT_LT(behind[3], 0);
}

TEST(MatricesTest, ProjectionShowsFortyFiveDegreesToEachSideAndSquaresSquare) {
    struct Target {
        std::uint32_t width, height;
    };
    for (const Target t :
         {Target{640, 480}, Target{800, 600}, Target{1280, 1024}, Target{64, 64}}) {
        SCOPED_TRACE(testing::Message() << t.width << " x " << t.height);
        const auto aspect = AspectOf(t.width, t.height);
        ASSERT_TRUE(aspect.has_value());
        const auto projection = ProjectionMatrix(0.01f, 1000, 1.570795f, *aspect);
        ASSERT_TRUE(projection.has_value());
        // 45 degrees to the right is the right edge at every aspect.
        const auto right = Homogeneous({2, 0, 2}, *projection);
        EXPECT_NEAR(right[0] / right[3], 1, 1e-5);
        // The bottom edge lies at height / width of that angle.
        const float down = 2.0f * float(t.height) / float(t.width);
        // At 640 x 480 down is 1.5; the vertical scale of 4/3 makes y -2, and divided by w = 2
        // that is -1, the bottom edge.
        const auto bottom = Homogeneous({0, -down, 2}, *projection);
        EXPECT_NEAR(bottom[1] / bottom[3], -1, 1e-5);
        // A square 1 m ahead covers as many pixels across as up.
        const auto corner = Homogeneous({0.5f, 0.5f, 1}, *projection);
        // Both values are twice the real pixel distance, since the visible range is 2 wide, but
        // the factor cancels in the comparison. At 640 x 480 they are 0.5 * 640 = 320 and 0.5 *
        // 4/3 * 480 = 320.
        const double pixelsAcross = corner[0] / corner[3] * t.width;
        const double pixelsUp = corner[1] / corner[3] * t.height;
        EXPECT_NEAR(pixelsAcross, pixelsUp, 1e-3 * pixelsAcross);
    }
}

TEST(MatricesTest, AspectIsWidthOverHeightOfANonEmptyViewport) {
    EXPECT_FLOAT_EQ(*AspectOf(640, 480), 4.0f / 3);
    EXPECT_FLOAT_EQ(*AspectOf(1280, 1024), 1.25f);
    // A zero height would divide by zero and a zero width would give an aspect that
    // ProjectionMatrix refuses, so neither yields a value.
    EXPECT_FALSE(AspectOf(0, 480).has_value());
    EXPECT_FALSE(AspectOf(640, 0).has_value());
}

TEST(MatricesTest, ProjectionMatrixRefusesImpossiblePlanesAndAngles) {
    struct Case {
        float nearPlane, farPlane, fov, aspect;
    };
    // The near plane must be above 0 and below the far plane, the angle above 0 and below pi (3.2
    // is just over), and the aspect positive. NAN fails too, although every ordered comparison
    // with it is false.
    const Case cases[] = {{0, 10, 1, 1},     {-1, 10, 1, 1},   {5, 5, 1, 1},
                          {5, 1, 1, 1},      {0.1f, 10, 0, 1}, {0.1f, 10, 3.2f, 1},
                          {0.1f, 10, -1, 1}, {0.1f, 10, 1, 0}, {0.1f, 10, 1, -1.5f},
                          {0.1f, 10, 1, NAN}};
    for (const Case& c : cases)
        EXPECT_FALSE(ProjectionMatrix(c.nearPlane, c.farPlane, c.fov, c.aspect).has_value())
            << c.nearPlane << " " << c.farPlane << " " << c.fov << " " << c.aspect;
}

TEST(MatricesTest, NormalMatrixUndoesScalingAndKeepsRotations) {
    const D3DMATRIX rotation = RotationMatrix({0.3f, -1.2f, 0.5f});
    // Normals need the inverse transpose of the upper 3 x 3 part, and for a pure rotation that is
    // the rotation itself.
    const D3DMATRIX ofRotation = NormalMatrix(rotation);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(ofRotation.m[r][c], rotation.m[r][c], 1e-5);

    D3DMATRIX scale = IdentityMatrix();
    scale.m[0][0] = 2;
    scale.m[1][1] = 4;
    scale.m[2][2] = 8;
    scale.m[3][0] = 7;  // translation plays no part
    const D3DMATRIX ofScale = NormalMatrix(scale);
    // A surface stretched by 2 along x needs its normals shrunk by 1/2 there to stay
    // perpendicular; likewise 4 gives 1/4 and 8 gives 1/8.
    EXPECT_FLOAT_EQ(ofScale.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(ofScale.m[1][1], 0.25f);
    EXPECT_FLOAT_EQ(ofScale.m[2][2], 0.125f);
    EXPECT_FLOAT_EQ(ofScale.m[3][0], 0);

    // A zero scale has no inverse, so the matrix comes back unchanged instead of filled with
    // infinities.
    D3DMATRIX flat = IdentityMatrix();
    flat.m[1][1] = 0;
    EXPECT_EQ(NormalMatrix(flat), flat);
}

}  // namespace
}  // namespace shared
