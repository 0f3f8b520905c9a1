// The game launcher on QProcess: the program started with its argument list (no
// shell), its standard input a pipe of ours, its output lines handed over from the
// event loop, its error output kept for the last lines, its end reported from the
// event loop. One game at a time; the editor stays usable while it runs.
#pragma once

#include <QObject>
#include <QProcess>
#include <atomic>
#include <memory>

#include "editor/export/GameLauncher.h"

namespace quobix {

class QtGameLauncher final : public QObject, public GameLauncher {
    Q_OBJECT

  public:
    explicit QtGameLauncher(QObject* parent = nullptr);
    ~QtGameLauncher() override;

    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, EndHandler onEnd, LineHandler onLine,
               std::string& error) override;
    bool Running() const override;
    bool Send(const std::string& line) override;
    std::vector<std::string> TakeMessages() override;
    void Stop() override;
    // The process id of the running game, 0 when none runs (for tests).
    qint64 ProcessId() const;
    // The process id of the game started last while it was not seen to end; safe from
    // any thread (for a signal's last resort when the event loop does not answer).
    qint64 StartedPid() const { return startedPid_.load(); }

  private:
    void Finished(int status, QProcess::ExitStatus kind);
    void ReadOutput();
    void ReadErrors();

    std::unique_ptr<QProcess> process_;
    EndHandler onEnd_;
    LineHandler onLine_;
    QByteArray errors_;
    QByteArray unread_;         // error output not yet looked at by TakeMessages
    QByteArray output_;         // output not yet handed over
    bool handingOver_ = false;  // inside the line handler: new output waits in output_
    std::atomic<qint64> startedPid_{0};
};

}  // namespace quobix
