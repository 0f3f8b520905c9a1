#include "editor/ui/qt/DialogParts.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>

#include "support/QtApp.h"

namespace quobix {
namespace {

struct NameCase {
    const char* typed;  // UTF-8
    std::string bytes;
};

TEST(DialogPartsTest, NameBytesShowTheTypedTextAgain) {
    const NameCase cases[] = {
        {"Stone", "Stone"},
        // A name read from a file as Latin-1 keeps its bytes when edited.
        {"K\xC3\xA4se", "K\xE4se"},
        // Beyond Latin-1: UTF-8 instead of a question mark.
        {"\xE2\x82\xAC"
         "uro",
         "\xE2\x82\xAC"
         "uro"},
        // Latin-1 bytes that would read as UTF-8 ("ä") must be UTF-8 themselves.
        {"\xC3\x83\xC2\xA4", "\xC3\x83\xC2\xA4"},
    };
    for (const NameCase& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(NameBytes(typed), c.bytes) << c.typed;
        EXPECT_EQ(FromBytes(NameBytes(typed)), typed) << c.typed;
    }
}

TEST(DialogPartsTest, AnUnchangedTextKeepsTheCursor) {
    ::test::QtApp();
    QLineEdit edit;
    edit.setText("12.5");
    edit.setCursorPosition(2);
    SetText(&edit, std::string_view("12.5"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    SetText(&edit, std::string_view("K\xE4se"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("K\xC3\xA4se"));
}

}  // namespace
}  // namespace quobix
