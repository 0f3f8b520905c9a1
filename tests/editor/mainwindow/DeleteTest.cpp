// Delete takes the selected polygons out in one pass; checked against DeletePoly of each
// selected polygon from the last to the first, as the command was written.
#include <gtest/gtest.h>

#include <memory>

#include "editor/mainwindow/FileCommands.h"
#include "support/FakeUi.h"
#include "support/RandomScene.h"

namespace quobix {
namespace {

TEST(DeleteTest, LeavesTheSamePolygonsInTheSameOrder) {
    for (const double share : {0.0, 0.01, 0.5, 1.0}) {
        SCOPED_TRACE(share);
        test::FakeUi ui;
        test::CountingListener app;
        Services svc{ui, app, "/tmp"};
        auto fast = std::make_unique<CadModul>();
        auto plain = std::make_unique<CadModul>();
        for (CadModul* cad : {fast.get(), plain.get()}) {
            test::FillRandomScene(*cad, svc, 21, {.polys = 500, .selected = share});
            test::NumberPolys(*cad);
            cad->Doc.Saved = true;
        }
        ui.answers.push_back(Answer::Yes);
        EditDel(fast->Scene, fast->Sel, fast->Click, fast->Doc, svc);
        for (int i = plain->Scene.PolyCnt - 1; i >= 0; --i)
            if (plain->Sel.Selected[i] == 1)
                DeletePoly(plain->Scene, plain->Sel, plain->Doc, static_cast<Integer>(i));
        plain->Sel.SelPolyCnt = 0;
        EXPECT_TRUE(test::SameTables(*fast, *plain));
        EXPECT_EQ(fast->Doc.Saved, plain->Doc.Saved);
    }
}

}  // namespace
}  // namespace quobix
