/*
 * Runs one game as a child process and turns its pipes into callbacks. Start wires the signals of
 * a new QProcess to ReadOutput, ReadErrors and Finished, and stores the process and its handlers
 * once the program is up. From then on process_ is the mark that a game is held: the slots do
 * nothing while it is null. Output is cut into lines for the line handler, while error output goes
 * into two buffers, one for the end report and one for TakeMessages. A run ends either in
 * Finished, which reports it, or in Stop, which does not.
 */
#include "editor/export/qt/QtGameLauncher.h"

#include <QFile>
#include <QStringList>

namespace quobix {

namespace {

// These waits block the calling thread. Stop can use its wait twice, once after terminate and once
// after kill, so about 10 seconds at worst.
constexpr int StartWaitMs = 10000;
constexpr int StopWaitMs = 5000;
constexpr qsizetype KeptErrorBytes = 64 * 1024;
constexpr qsizetype MaxOutputLine = 64 * 1024;  // a longer unended line is dropped
constexpr int SendWaitMs = 2000;

// Decodes the path's bytes as Qt decodes file names, as Start does for the arguments, so a path
// reads the same in both places.
QString FromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// The lines that are not blank, trimmed.
std::vector<std::string> Lines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    for (const QByteArray& line : bytes.split('\n'))
        if (const QByteArray text = line.trimmed(); !text.isEmpty())
            lines.push_back(text.toStdString());
    return lines;
}

}  // namespace

QtGameLauncher::QtGameLauncher(QObject* parent) : QObject(parent) {}

QtGameLauncher::~QtGameLauncher() {
    Stop();
}

bool QtGameLauncher::Start(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::filesystem::path& workDir, EndHandler onEnd,
                           LineHandler onLine, std::string& error) {
    // A game still held is ended first, without its end handler being called.
    Stop();
    auto process = std::make_unique<QProcess>();
    QStringList list;
    for (const auto& argument : arguments)
        list << QFile::decodeName(QByteArray::fromStdString(argument));
    process->setProgram(FromPath(program));
    process->setArguments(list);
    process->setWorkingDirectory(FromPath(workDir));
    process->setProcessChannelMode(QProcess::SeparateChannels);
    errors_.clear();
    output_.clear();
    QProcess* raw = process.get();
    connect(raw, &QProcess::readyReadStandardOutput, this, [this] { ReadOutput(); });
    unread_.clear();
    connect(raw, &QProcess::readyReadStandardError, this, [this] { ReadErrors(); });
    connect(raw, &QProcess::finished, this,
            [this](int status, QProcess::ExitStatus kind) { Finished(status, kind); });
    process->start();
    // On failure nothing has been stored yet: process_ stays null, the handlers are dropped and
    // the local process is deleted on return.
    if (!process->waitForStarted(StartWaitMs)) {
        error = process->errorString().toStdString();
        return false;
    }
    onEnd_ = std::move(onEnd);
    onLine_ = std::move(onLine);
    process_ = std::move(process);
    startedPid_.store(process_->processId());
    return true;
}

bool QtGameLauncher::Send(const std::string& line) {
    if (!Running()) return false;
    const QByteArray bytes = QByteArray::fromStdString(line + "\n");
    // True means that QProcess took the whole line, not that the game has read it.
    if (process_->write(bytes) != bytes.size()) return false;
    // The pipe takes a short line at once; waiting keeps the order of the replies plain.
    process_->waitForBytesWritten(SendWaitMs);
    return true;
}

void QtGameLauncher::ReadErrors() {
    if (!process_) return;
    const QByteArray bytes = process_->readAllStandardError();
    errors_ += bytes;
    unread_ += bytes;
    // right() keeps the newest bytes, so the end report still has the last lines of a game that
    // writes a lot.
    if (errors_.size() > KeptErrorBytes) errors_ = errors_.right(KeptErrorBytes);
    if (unread_.size() > KeptErrorBytes) unread_ = unread_.right(KeptErrorBytes);
}

std::vector<std::string> QtGameLauncher::TakeMessages() {
    if (!process_) return {};
    // What the game wrote before its last output line is in the pipe by now.
    if (process_->state() == QProcess::Running) {
        // waitForReadyRead works on the current read channel, so that is switched to the error
        // output for a poll of 0 ms and then put back.
        const QProcess::ProcessChannel channel = process_->readChannel();
        process_->setReadChannel(QProcess::StandardError);
        process_->waitForReadyRead(0);
        process_->setReadChannel(channel);
    }
    ReadErrors();
    // Only ended lines: the rest waits for the next call.
    const qsizetype end = unread_.lastIndexOf('\n');
    if (end < 0) return {};
    // With "a\nb\nc" end is 3: "a\nb" is split into lines, four bytes are removed and "c" stays in
    // unread_.
    const std::vector<std::string> lines = Lines(unread_.left(end));
    unread_.remove(0, end + 1);
    return GameMessages(lines);
}

void QtGameLauncher::ReadOutput() {
    if (!process_) return;
    output_ += process_->readAllStandardOutput();
    if (handingOver_) return;  // the loop below takes it
    handingOver_ = true;
    qsizetype end = 0;
    while (process_ && onLine_ && (end = output_.indexOf('\n')) >= 0) {
        const std::string line = output_.left(end).trimmed().toStdString();
        output_.remove(0, end + 1);
        // The handler may stop the game: nothing of it is used after the call.
        LineHandler handler = onLine_;
        handler(line);
    }
    handingOver_ = false;
    if (output_.size() > MaxOutputLine) output_.clear();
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
    onLine_ = {};
    output_.clear();
    // Disconnected before the process is ended, so that Finished does not run for a game stopped
    // on purpose.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(StopWaitMs)) {
            process->kill();
            process->waitForFinished(StopWaitMs);
        }
    }
    // Cleared after the waits, so StartedPid still names the game while it is being ended.
    startedPid_.store(0);
}

void QtGameLauncher::Finished(int status, QProcess::ExitStatus kind) {
    if (!process_) return;
    startedPid_.store(0);
    // Hands over the last ended lines before the end is reported. The line handler may call Stop,
    // hence the second check of process_.
    ReadOutput();
    if (!process_) return;
    ReadErrors();
    GameEnd end;
    end.status = status;
    end.crashed = kind == QProcess::CrashExit;
    // Built from errors_, not unread_, so the report also holds messages that TakeMessages has
    // already returned.
    const std::vector<std::string> lines = Lines(errors_);
    if (!lines.empty()) end.lastError = lines.back();
    end.messages = GameMessages(lines);
    // The handler is moved out and called last, when the members are already empty, so it can
    // start the next game itself.
    EndHandler onEnd = std::move(onEnd_);
    onEnd_ = {};
    onLine_ = {};
    // The process object is deleted after its signal has been delivered.
    process_.release()->deleteLater();
    if (onEnd) onEnd(end);
}

}  // namespace quobix
