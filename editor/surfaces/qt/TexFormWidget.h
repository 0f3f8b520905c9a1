// The Qt face of the texture list editor: the list editors' dialog with the shown
// bitmap beside its size and transparency colour; it copies the TexForm model onto its
// controls (Sync), paints the bitmap and forwards every user event to the model. The model is owned
// by the caller and must outlive the widget.
#pragma once

#include <array>

#include "editor/surfaces/TexForm.h"
#include "editor/surfaces/qt/ListFormWidget.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace quobix {

class TexPicture;

class TexFormWidget : public ListFormWidget {
    Q_OBJECT

  public:
    explicit TexFormWidget(TexForm& model, QWidget* parent = nullptr);

  private:
    // The colour boxes of the transparency colour.
    QGroupBox* ColourFrame();
    void SyncForm() override;

    TexForm& model_;
    QLabel *label1_, *size_;
    TexPicture* picture_;
    QGroupBox* colorFrame_;
    std::array<QLabel*, 3> laber_{};
    std::array<QLineEdit*, 3> inp_{};
};

}  // namespace quobix
