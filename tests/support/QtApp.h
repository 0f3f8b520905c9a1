// One QApplication for all GUI tests of a test program, made on first use. It is
// never destroyed: tearing Qt down among the static destructors at exit crashes once
// a file dialog or message box has run.
#pragma once

#include <QApplication>

namespace test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace test
