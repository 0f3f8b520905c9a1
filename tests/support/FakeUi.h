// Scripted Ui for tests: answers come from queues (a default when a queue is empty)
// and every message, input box (prompt, title, preset) and file dialog request is
// recorded exactly.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/scene/Listener.h"
#include "editor/ui/Ui.h"

namespace quobix::test {

struct ShownMessage {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
};

struct ShownInput {
    std::string prompt;
    std::string title;
    std::string preset;
};

class FakeUi : public Ui {
  public:
    std::deque<Answer> answers;                     // for Message
    std::deque<std::optional<std::string>> inputs;  // for Input
    std::deque<std::string> files;                  // for FileDialog
    std::vector<ShownMessage> messages;
    std::vector<std::string> prompts;  // the prompts of inputBoxes
    std::vector<ShownInput> inputBoxes;
    std::vector<FileDialogRequest> dialogs;
    int busyDepth = 0;
    int busyCalls = 0;

    Answer Message(std::string_view text, Buttons buttons, Icon icon,
                   std::string_view title = {}) override {
        messages.push_back({std::string(text), buttons, icon, std::string(title)});
        if (!answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::optional<std::string> Input(std::string_view prompt, std::string_view title,
                                     std::string_view preset) override {
        prompts.emplace_back(prompt);
        inputBoxes.push_back({std::string(prompt), std::string(title), std::string(preset)});
        if (inputs.empty()) return std::nullopt;
        auto v = inputs.front();
        inputs.pop_front();
        return v;
    }
    std::string FileDialog(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        if (files.empty()) return {};
        auto f = files.front();
        files.pop_front();
        return f;
    }
    void Busy(bool on) override {
        busyDepth += on ? 1 : -1;
        ++busyCalls;
    }

    // Number of messages with exactly this text.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& m : messages)
            n += (m.text == text);
        return n;
    }
};

struct CountingListener : Listener {
    int updates = 0;
    int redraws = 0;
    void UpdateMenus() override { ++updates; }
    void Redraw() override { ++redraws; }
};

}  // namespace quobix::test
