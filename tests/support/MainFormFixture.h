// A main window model on a temporary program folder with a scripted Ui, recorded
// dialogs and a recording canvas, started as the program starts; helpers to add
// unit squares along x.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor/mainwindow/MainFormModel.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

namespace quobix::test {

// Square i spans x 2i ... 2i+1 at y 0, z 0 ... 1, unselected.
inline void AddSquares(CadModul& cad, const Services& svc, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = 2.0f * static_cast<float>(cad.Scene.PolyCnt);
        AddPoly(cad, svc, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
    }
}

class MainFormFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(model->Start()); }
    void AddSquares(int count) { quobix::test::AddSquares(cad, svc, count); }
    bool Enabled(MenuItem item) const { return model->menus[item].enabled; }

    ::test::TempFolder folder;
    FakeUi ui;
    FakeForms forms;
    RecordingCanvas canvas;
    std::unique_ptr<MainFormModel> model =
        std::make_unique<MainFormModel>(ui, forms, canvas, folder.Path(), 15);
    CadModul& cad = model->cad();
    const Services& svc = model->services();
};

}  // namespace quobix::test
