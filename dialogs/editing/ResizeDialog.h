// The resize dialog: a new width and height in pixels or percent, linked by
// the aspect ratio, and the resampling routine behind it.
#pragma once

#include "imaging/PixelGraphic.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quiv {

// The largest size of the source's aspect ratio that fits the box, enlarging
// or shrinking; 0 × 0 when any of the four sizes is 0.
QSize FitSizeInBox(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight);

// A percentage of a size in pixels, truncated.
int PercentOfSize(int percent, int size);

// Resizes the working image in place. The changed flag is set when OK
// resizes it; Cancel leaves both alone.
class ResizeDialog : public QDialog {
    Q_OBJECT
public:
    ResizeDialog(PixelGraphic& image, bool& changed, ProgressHandler progress = {}, QWidget* parent = nullptr);

    // Replaces the working image by a resampled copy of the given size (with
    // fit: the largest of its aspect ratio inside that size). False, with the
    // image unchanged, when the resampling failed.
    bool resizeEditImage(int newWidth, int newHeight, bool fit);

    void fillFromImage();
    void updateFromWidth();
    void updateFromHeight();
    void updateFromWidthPercent();
    void updateFromHeightPercent();
    void applyAndClose();

    QLineEdit* currentWidthEdit() const { return edtwidth_; }
    QLineEdit* currentHeightEdit() const { return edtheight_; }
    QSpinBox* widthSpinBox() const { return spnwidth_; }
    QSpinBox* heightSpinBox() const { return Spnheight_; }
    QSpinBox* widthPercentSpinBox() const { return spnwidthperc_; }
    QSpinBox* heightPercentSpinBox() const { return spnheightperc_; }
    QCheckBox* keepAspectCheckBox() const { return chkMaintainAspect_; }
    QPushButton* okButton() const { return btnok_; }
    QPushButton* cancelButton() const { return btncancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    // Runs one linking handler unless another one is running.
    template <typename Body>
    void linked(Body body);

    PixelGraphic& image_;
    bool& changed_;
    ProgressHandler progress_;
    bool linking_ = false;

    QLineEdit* edtwidth_ = nullptr;
    QLineEdit* edtheight_ = nullptr;
    QSpinBox* spnwidth_ = nullptr;
    QSpinBox* Spnheight_ = nullptr;
    QSpinBox* spnwidthperc_ = nullptr;
    QSpinBox* spnheightperc_ = nullptr;
    QCheckBox* chkMaintainAspect_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btncancel_ = nullptr;
};

} // namespace quiv
