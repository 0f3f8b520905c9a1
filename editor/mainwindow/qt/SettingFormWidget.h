// The "Settings" dialog on Qt: four frames with the seven labelled boxes and beside them
// the "Plan view" frame with the grid step choice and four boxes, OK (Return) and Cancel
// (Escape), fixed size, centred on the screen. It copies the
// SettingForm model onto its controls (Sync) and forwards the buttons and the close
// box; the model is owned by the form host.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "editor/mainwindow/SettingForm.h"

namespace quobix {

class SettingFormWidget final : public QDialog {
    Q_OBJECT

  public:
    SettingFormWidget(QWidget* parent, SettingForm& model);
    void Sync();
    QLineEdit* Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    QComboBox* GridStep() const { return gridStep_; }

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void TakeTexts();

    SettingForm& model_;
    std::array<QLineEdit*, SettingForm::BoxCount> boxes_{};
    QComboBox* gridStep_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool placed_ = false;
};

}  // namespace quobix
