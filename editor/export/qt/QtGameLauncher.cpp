#include "editor/export/qt/QtGameLauncher.h"

#include <QFile>
#include <QStringList>

namespace quobix {

namespace {

constexpr int StartWaitMs = 10000;
constexpr int StopWaitMs = 5000;
constexpr qsizetype KeptErrorBytes = 64 * 1024;

QString FromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::string LastLine(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray line = it->trimmed();
        if (!line.isEmpty()) return line.toStdString();
    }
    return {};
}

}  // namespace

QtGameLauncher::QtGameLauncher(QObject* parent) : QObject(parent) {}

QtGameLauncher::~QtGameLauncher() {
    Stop();
}

bool QtGameLauncher::Start(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::filesystem::path& workDir, EndHandler onEnd,
                           std::string& error) {
    Stop();
    auto process = std::make_unique<QProcess>();
    QStringList list;
    for (const auto& argument : arguments)
        list << QFile::decodeName(QByteArray::fromStdString(argument));
    process->setProgram(FromPath(program));
    process->setArguments(list);
    process->setWorkingDirectory(FromPath(workDir));
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    errors_.clear();
    QProcess* raw = process.get();
    connect(raw, &QProcess::readyReadStandardError, this, [this, raw] {
        errors_ += raw->readAllStandardError();
        if (errors_.size() > KeptErrorBytes) errors_ = errors_.right(KeptErrorBytes);
    });
    connect(raw, &QProcess::finished, this,
            [this](int status, QProcess::ExitStatus kind) { Finished(status, kind); });
    process->start();
    if (!process->waitForStarted(StartWaitMs)) {
        error = process->errorString().toStdString();
        return false;
    }
    onEnd_ = std::move(onEnd);
    process_ = std::move(process);
    startedPid_.store(process_->processId());
    return true;
}

bool QtGameLauncher::Running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

qint64 QtGameLauncher::ProcessId() const {
    return Running() ? process_->processId() : 0;
}

void QtGameLauncher::Stop() {
    if (!process_) return;
    std::unique_ptr<QProcess> process = std::move(process_);
    onEnd_ = {};
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(StopWaitMs)) {
            process->kill();
            process->waitForFinished(StopWaitMs);
        }
    }
    startedPid_.store(0);
}

void QtGameLauncher::Finished(int status, QProcess::ExitStatus kind) {
    if (!process_) return;
    startedPid_.store(0);
    errors_ += process_->readAllStandardError();
    GameEnd end;
    end.status = status;
    end.crashed = kind == QProcess::CrashExit;
    end.lastError = LastLine(errors_);
    EndHandler onEnd = std::move(onEnd_);
    onEnd_ = {};
    // The process object is deleted after its signal has been delivered.
    process_.release()->deleteLater();
    if (onEnd) onEnd(end);
}

}  // namespace quobix
