// The editor program quobix: its program folder is the executable's folder, where
// Objects/, Textures/ and Materials/ are made when missing, and where sets of files a
// kill cut short are finished or rolled back at start.
#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/app/SignalQuit.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/ui/qt/QtUi.h"
#include "shared/files/FileSets.h"

int main(int argc, char** argv) {
    quobix::StartSignalQuit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(quobix::ProgramTitle);

    const std::filesystem::path programFolder =
        quobix::PathBytes(QCoreApplication::applicationDirPath());
    for (const char* folder : {"Objects", "Textures", "Materials"}) {
        std::error_code ignored;
        std::filesystem::create_directories(programFolder / folder, ignored);
    }
    // What it recovered is told when the user opens a file of it.
    std::vector<shared::RecoveredSet> recovered = shared::CleanProgramFolder(programFolder);

    quobix::MainWindow window(programFolder);
    window.Model().cad().Doc.Recovered.Add(std::move(recovered));
    if (!window.Start()) return 1;
    return QApplication::exec();
}
