// The Ui the generators run with: they talk to the user only when something went
// wrong, so every message is collected as an error and every question goes unanswered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ui/Ui.h"

namespace content {

class CollectingUi : public quobix::Ui {
  public:
    explicit CollectingUi(std::vector<std::string>& errors) : errors_(errors) {}
    quobix::Answer Message(std::string_view text, quobix::Buttons, quobix::Icon,
                           std::string_view) override {
        errors_.emplace_back(text);
        return quobix::Answer::Ok;
    }
    std::optional<std::string> Input(std::string_view, std::string_view,
                                     std::string_view) override {
        return std::nullopt;
    }
    std::string FileDialog(const quobix::FileDialogRequest&) override { return {}; }
    void Busy(bool) override {}

  private:
    std::vector<std::string>& errors_;
};

}  // namespace content
