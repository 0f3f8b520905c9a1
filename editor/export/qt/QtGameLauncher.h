// The game launcher on QProcess: the program started with its argument list (no
// shell), its error output kept for the last line, its end reported from the event
// loop. One game at a time; the editor stays usable while it runs.
#pragma once

#include <QObject>
#include <QProcess>
#include <memory>

#include "editor/export/GameLauncher.h"

namespace quobix {

class QtGameLauncher final : public QObject, public GameLauncher {
    Q_OBJECT

  public:
    explicit QtGameLauncher(QObject* parent = nullptr);
    ~QtGameLauncher() override;

    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, EndHandler onEnd, std::string& error) override;
    bool Running() const override;
    void Stop() override;
    // The process id of the running game, 0 when none runs (for tests).
    qint64 ProcessId() const;

  private:
    void Finished(int status, QProcess::ExitStatus kind);

    std::unique_ptr<QProcess> process_;
    EndHandler onEnd_;
    QByteArray errors_;
};

}  // namespace quobix
