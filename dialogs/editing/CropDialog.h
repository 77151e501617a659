// The crop dialog: the rectangle of the working image to keep, drawn on a
// view control with the area outside it greyed; without crop mode it only
// picks an area (the red-eye command's selector).
#pragma once

#include "imaging/PixelGraphic.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace quiv {

class ImageView;

class CropDialog : public QDialog {
    Q_OBJECT
public:
    // Shows a copy of `image`; the image itself is only read.
    explicit CropDialog(const PixelGraphic& image, QWidget* parent = nullptr);

    // True: crop (greying outside the selection); false: pick an area.
    bool CropMode = true;

    void fillFromImage();
    // The one handler of the four margins; `edited` is the margin the user
    // changed, nullptr to only apply them.
    void applyMargins(QSpinBox* edited);
    void takeMarginsFromSelection();
    void scheduleGreying();
    // Greys the shown picture outside the selection (crop mode only).
    void greyOutsideSelection();
    void greyAfterPause();
    void applyFullSizeChoice();
    void applyAndClose();

    QLabel* promptLabel() const { return Label1_; }
    QSpinBox* topMarginSpinBox() const { return SpnCroptop_; }
    QSpinBox* leftMarginSpinBox() const { return SpnCropleft_; }
    QSpinBox* rightMarginSpinBox() const { return SpnCropright_; }
    QSpinBox* bottomMarginSpinBox() const { return SpnCropbottom_; }
    ImageView* cropView() const { return PGImage1_; }
    QCheckBox* fullSizeCheckBox() const { return chkshowfullsize_; }
    QTimer* greyingTimer() const { return Timer1_; }
    QPushButton* okButton() const { return btnok_; }
    QPushButton* cancelButton() const { return btncancel_; }

    // The full-size choice remembered for the rest of the run.
    static bool rememberedFullSize();
    static void setRememberedFullSize(bool fullSize);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    QSpinBox* marginSpin(const char* name);

    const PixelGraphic& image_;
    bool ready_ = true;

    QLabel* Label1_ = nullptr;
    QSpinBox* SpnCroptop_ = nullptr;
    QSpinBox* SpnCropleft_ = nullptr;
    QSpinBox* SpnCropright_ = nullptr;
    QSpinBox* SpnCropbottom_ = nullptr;
    ImageView* PGImage1_ = nullptr;
    QCheckBox* chkshowfullsize_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btncancel_ = nullptr;
};

} // namespace quiv
