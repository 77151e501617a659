/*
 * Lets the user type or drag a zoom percentage, with the two controls kept in step through the
 * track conversions of fitzoom. The spin box holds the real value: a drag goes into the box first,
 * and the box's change then reaches the preview callback, if one was set. Without a callback the
 * dialog only keeps its controls in step.
 */
#include "browser/display/CustomZoomDialog.h"

#include "browser/display/FitZoom.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quiv {

CustomZoomDialog::CustomZoomDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgZoom"));
    setWindowTitle(QStringLiteral("Custom Zoom"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("To what percentage shall the image be zoomed?"), this));

    spnzoom_ = new QSpinBox(this);
    spnzoom_->setObjectName(QStringLiteral("spnzoom"));
    spnzoom_->setRange(1, 10000);
    spnzoom_->setSingleStep(10);
    spnzoom_->setValue(100);
    spnzoom_->setToolTip(QStringLiteral("Enter a new zoom level here"));
    layout->addWidget(spnzoom_);

    tbrZoom_ = new QSlider(Qt::Horizontal, this);
    tbrZoom_->setObjectName(QStringLiteral("tbrZoom"));
    tbrZoom_->setRange(1, 200);
    tbrZoom_->setTickInterval(25);
    tbrZoom_->setTickPosition(QSlider::TicksBelow);
    tbrZoom_->setValue(100);
    tbrZoom_->setToolTip(QStringLiteral("Drag this to quickly set a new zoom level"));
    layout->addWidget(tbrZoom_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CustomZoomDialog::reject);
    // Connected after the starting values are set, so filling in the controls triggers neither
    // slot.
    connect(spnzoom_, &QSpinBox::valueChanged, this, &CustomZoomDialog::syncTrackToBox);
    connect(tbrZoom_, &QSlider::valueChanged, this, &CustomZoomDialog::syncBoxToTrack);
}

void CustomZoomDialog::setLivePreview(int currentZoom, ApplyZoom apply)
{
    rememberedZoom_ = currentZoom;
    applyZoom_ = std::move(apply);
}

void CustomZoomDialog::syncTrackToBox(int value)
{
    {
        // Without the block a typed 352 would move the track to 150, and the track would write its
        // own 350 back into the box. Values beyond the track's range, above 600, leave it at its
        // end.
        const QSignalBlocker blocker(tbrZoom_);
        tbrZoom_->setValue(fitzoom::zoomToTrack(value));
    }
    if (applyZoom_)
        applyZoom_(value);
}

// The spin box takes the track's value and reports it as its own change.
void CustomZoomDialog::syncBoxToTrack(int position)
{
    const QSignalBlocker blocker(tbrZoom_);
    spnzoom_->setValue(fitzoom::trackToZoom(position));
}

// Escape and closing the window end up here as well as the Cancel button, so each of them restores
// the remembered zoom.
void CustomZoomDialog::reject()
{
    if (applyZoom_)
        applyZoom_(rememberedZoom_);
    QDialog::reject();
}

} // namespace quiv
