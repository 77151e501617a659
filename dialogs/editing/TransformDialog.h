// The transform dialog: rotate the working image by a number of degrees
// clockwise, or flip it horizontally or vertically.
#pragma once

#include "imaging/PixelGraphic.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quiv {

class TransformDialog : public QDialog {
    Q_OBJECT
public:
    // Works on `image` in place; OK sets `changed`.
    TransformDialog(PixelGraphic& image, bool& changed, QWidget* parent = nullptr);

    // Rotates the working image clockwise by the angle (a negative angle
    // counts from 360), the canvas growing to the rotated bounding box.
    bool rotateClockwise(double angle);

    void applyAndClose();
    void chooseRotation();

    QRadioButton* rotateRadioButton() const { return rdbrotate_; }
    QRadioButton* flipHorizontalRadioButton() const { return rdbFlipHorz_; }
    QRadioButton* flipVerticalRadioButton() const { return rdbFlipVert_; }
    QSpinBox* degreesSpinBox() const { return edtrotate_; }
    QLabel* degreesLabel() const { return Label2_; }
    QPushButton* okButton() const { return btnok_; }
    QPushButton* cancelButton() const { return btncancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();

    PixelGraphic& image_;
    bool& changed_;
    QRadioButton* rdbrotate_ = nullptr;
    QRadioButton* rdbFlipHorz_ = nullptr;
    QRadioButton* rdbFlipVert_ = nullptr;
    QSpinBox* edtrotate_ = nullptr;
    QLabel* Label2_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btncancel_ = nullptr;
};

} // namespace quiv
