// A fresh editor for the generator and add-object dialog tests: scripted Ui, counting
// listener, recorded forms, and helpers to read polygon corners.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor/scene/CadModul.h"
#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix::test {

class AddObjectFixture : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, "/nonexistent"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    D3DVECTOR Corner(int poly, int corner) const {
        return CornerPos(cad->Scene, Integer(poly), Integer(corner));
    }
};

inline void ExpectNear(const D3DVECTOR& actual, const D3DVECTOR& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace quobix::test
