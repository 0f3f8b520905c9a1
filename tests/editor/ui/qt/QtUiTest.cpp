// The Qt Ui service unattended: no box waits for a person; each message is written to
// standard error and answered as Escape would; input boxes and file dialogs cancel.
#include "editor/ui/qt/QtUi.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "support/QtApp.h"

namespace quobix {
namespace {

TEST(QtUiTest, UnattendedMessagesGoToStandardErrorWithTheEscapeAnswer) {
    ::test::QtApp();
    QtUi ui;
    EXPECT_FALSE(ui.Unattended());  // a real screen under X
    ui.SetUnattended(true);
    struct Case {
        Buttons buttons;
        const char* title;
        Answer answer;
        const char* line;
    };
    const Case cases[] = {
        {Buttons::Ok, "", Answer::Ok, "Quobix: Done.\n"},
        {Buttons::YesNo, "", Answer::No, "Quobix: Done.\n"},
        {Buttons::YesNoCancel, "Save", Answer::Cancel, "Save: Done.\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const Answer answer = ui.Message("Done.", c.buttons, Icon::Critical, c.title);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(answer, c.answer) << c.line;
    }
    EXPECT_EQ(ui.Input("Distance?", "", "0.1"), std::nullopt);
    EXPECT_EQ(ui.FileDialog({}), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace quobix
