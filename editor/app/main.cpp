// The editor program quobix: its program folder is the executable's folder, where
// Objects/, Textures/ and Materials/ are made when missing, and where sets of files a
// kill cut short are finished or rolled back at start. Unsaved edits of a run that was
// ended are offered back once the window is up.
#include <signal.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/app/SignalQuit.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/ui/qt/QtUi.h"
#include "shared/files/FileSets.h"

namespace {

// How long a signal waits for the window's thread to end the play-test and write the
// unsaved edits (it may be inside a long save).
constexpr auto SignalWait = std::chrono::seconds(15);

// On the signal's thread: the window's thread does the work between two events (also
// inside a dialog's loop); when it does not answer in time, the game is killed here.
void EndWindowForSignal(quobix::MainWindow& window) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    QMetaObject::invokeMethod(
        &window,
        [&window, done] {
            window.App().EndForSignal();
            done->set_value();
        },
        Qt::QueuedConnection);
    if (finished.wait_for(SignalWait) == std::future_status::ready) return;
    if (const qint64 game = window.Launcher().StartedPid(); game > 0)
        ::kill(static_cast<pid_t>(game), SIGKILL);
}

}  // namespace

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
    quobix::SetSignalQuitHook([&window] { EndWindowForSignal(window); });
    if (!window.Start()) {
        quobix::SetSignalQuitHook({});
        return 1;
    }
    window.App().recovery.Offer();
    const int status = QApplication::exec();
    quobix::SetSignalQuitHook({});
    return status;
}
