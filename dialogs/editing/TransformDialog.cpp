/*
 * Three radio buttons choose a rotation or one of two flips, which OK carries out on the caller's
 * image. applyAndClose() reads the choice, runs the operation and raises the caller's changed flag
 * if it succeeded. A rotation reads from a copy and writes into the working image, and the copy
 * also serves to restore it after a failure. The image and the flag are held by reference and must
 * outlive the dialog.
 */
#include "dialogs/editing/TransformDialog.h"
#include "dialogs/widgets/OkCancelButtons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

namespace quiv {

TransformDialog::TransformDialog(PixelGraphic& image, bool& changed, QWidget* parent)
    : QDialog(parent), image_(image), changed_(changed)
{
    setObjectName(QStringLiteral("dlgrotate"));
    setWindowTitle(QStringLiteral("Transform Image"));
    createControls();
}

void TransformDialog::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("How would you like to transform this image?"), this));
    // The buttons share the dialog as parent, which makes them exclusive: checking one clears the
    // others.
    const auto radio = [this](const char* name, const char* caption) {
        auto* button = new QRadioButton(QLatin1String(caption), this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    rdbrotate_ = radio("rdbrotate", "Rotate it");
    rdbrotate_->setChecked(true);
    edtrotate_ = new QSpinBox(this);
    edtrotate_->setObjectName(QStringLiteral("edtrotate"));
    // Negative values turn counterclockwise. The range comes before the value, which would
    // otherwise be clamped to the default maximum of 99.
    edtrotate_->setRange(-359, 359);
    edtrotate_->setSingleStep(90);
    edtrotate_->setValue(90);
    Label2_ = new QLabel(QStringLiteral("degrees clockwise"), this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    // A plain label has no clicked signal, so its mouse events are watched through eventFilter().
    Label2_->installEventFilter(this);
    auto* rotateRow = new QHBoxLayout;
    rotateRow->addWidget(rdbrotate_);
    rotateRow->addWidget(edtrotate_);
    rotateRow->addWidget(Label2_);
    rotateRow->addStretch(1);
    layout->addLayout(rotateRow);
    rdbFlipHorz_ = radio("rdbFlipHorz", "Flip it horizontally");
    rdbFlipVert_ = radio("rdbFlipVert", "Flip it vertically");
    layout->addWidget(rdbFlipHorz_);
    layout->addWidget(rdbFlipVert_);

    const OkCancelButtons okCancel = addOkCancelRow(layout, this);
    btnok_ = okCancel.ok;
    btncancel_ = okCancel.cancel;
    connect(btnok_, &QPushButton::clicked, this, &TransformDialog::applyAndClose);
    connect(btncancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TransformDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2_ && event->type() == QEvent::MouseButtonRelease)
        chooseRotation();
    // The event is passed on rather than consumed, so the label still receives it.
    return QDialog::eventFilter(watched, event);
}

// The label belongs to the rotate option: a click chooses it.
void TransformDialog::chooseRotation()
{
    rdbrotate_->setChecked(true);
}

// The changed flag is set only when the transformation was done, so that a
// failure leaves the flag the command found.
void TransformDialog::applyAndClose()
{
    bool done = true;
    if (rdbrotate_->isChecked()) {
        done = rotateClockwise(edtrotate_->value());
    } else {
        // The flips work directly on the image; rotateClockwise() catches its own exceptions, so
        // only this branch needs a handler.
        try {
            if (rdbFlipHorz_->isChecked())
                image_.FlipHorizontal();
            else
                image_.FlipVertical();
        } catch (const std::exception&) {
            done = false;
        }
    }
    if (done)
        changed_ = true;
    // A failed transformation closes the dialog as accepted too; the changed flag tells the
    // difference.
    accept();
}

bool TransformDialog::rotateClockwise(double angle)
{
    // Brings a negative angle into the clockwise range: -90 becomes 270.
    if (angle < 0)
        angle += 360;
    PixelGraphic copy;
    // If the copy fails, the image has not been touched yet and nothing needs restoring.
    try {
        copy.Assign(&image_);
    } catch (const std::exception&) {
        return false;
    }
    // The image is emptied before it receives the rotated pixels, so from here on a failure has to
    // put the copy back.
    try {
        image_.Clear();
        image_.SetSmoothRotation(false);
        image_.Rotate(true, copy, angle);
        return true;
    } catch (const std::exception&) {
        image_.Assign(&copy);
        return false;
    }
}

} // namespace quiv
