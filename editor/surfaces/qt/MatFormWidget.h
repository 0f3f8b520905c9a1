// The Qt face of the material list editor: the list editors' dialog with the name box
// and the four value frames; it copies the MatForm model onto its controls (Sync) and
// forwards every user event to it.
// The model is owned by the caller and must outlive the widget.
#pragma once

#include <array>

#include "editor/surfaces/MatForm.h"
#include "editor/surfaces/qt/ListFormWidget.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace quobix {

class MatFormWidget : public ListFormWidget {
    Q_OBJECT

  public:
    explicit MatFormWidget(MatForm& model, QWidget* parent = nullptr);

  private:
    void MakeBoxes();
    // The colour frames: their red, green and blue boxes, then the extra rows.
    QGridLayout* ColourFrames();
    void SyncForm() override;

    MatForm& model_;
    std::array<QGroupBox*, 4> frames_{};  // Frame3 - Frame6
    std::array<QLabel*, MatForm::LaberCnt> laber_{};
    std::array<QLineEdit*, MatForm::InpCnt> inp_{};
};

}  // namespace quobix
