// One QApplication for all GUI tests of a test program, made on first use.
#pragma once

#include <QApplication>

namespace test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace test
