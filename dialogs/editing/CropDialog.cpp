/*
 * Lets the user mark a rectangle of an image, held in two forms: the selection on the view and
 * four hidden spin boxes with the distances from the edges. applyMargins carries the boxes to the
 * selection and takeMarginsFromSelection carries it back, with ready_ switched off while several
 * boxes are set so that the two do not feed each other. The greying paints on the view's own
 * picture and restores it from image_ each time. image_ is a reference, so the caller's image must
 * outlive the dialog. Nothing is cut here: after OK the result is read from the controls.
 */
#include "dialogs/editing/CropDialog.h"
#include "dialogs/widgets/OkCancelButtons.h"

#include "imaging/PixelCanvas.h"
#include "imaging/view/ImageView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quiv {
namespace {

// Opposite margins always leave this many pixels between them.
constexpr int kKeptPixels = 5;
const QColor kGreyedColour(0xC0, 0xC0, 0xC0);

// Shared by all crop dialogs of the run. A dialog writes it only on OK, so a cancelled one leaves
// the earlier choice in place.
bool fullSizeChoice = false;

} // namespace

bool CropDialog::rememberedFullSize()
{
    return fullSizeChoice;
}

void CropDialog::setRememberedFullSize(bool fullSize)
{
    fullSizeChoice = fullSize;
}

CropDialog::CropDialog(const PixelGraphic& image, QWidget* parent) : QDialog(parent), image_(image)
{
    setObjectName(QStringLiteral("dlgcrop"));
    setWindowTitle(QStringLiteral("Crop Image"));
    createControls();
}

// Builds one hidden margin box that passes itself to applyMargins, which tells that method which
// margin was edited. The range of 0 to 1000 is provisional; fillFromImage sets the maximum from
// the image size.
QSpinBox* CropDialog::marginSpin(const char* name)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, 1000);
    spin->setSingleStep(10);
    spin->hide();
    connect(spin, &QSpinBox::valueChanged, this, [this, spin] { applyMargins(spin); });
    return spin;
}

void CropDialog::createControls()
{
    auto* layout = new QVBoxLayout(this);
    Label1_ = new QLabel(QStringLiteral("Please select the area of the image you would like to maintain:"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    layout->addWidget(Label1_);
    SpnCroptop_ = marginSpin("SpnCroptop");
    SpnCropleft_ = marginSpin("SpnCropleft");
    SpnCropright_ = marginSpin("SpnCropright");
    SpnCropbottom_ = marginSpin("SpnCropbottom");

    PGImage1_ = new ImageView(this);
    PGImage1_->setObjectName(QStringLiteral("PGImage1"));
    PGImage1_->SetColor(Qt::black);
    PGImage1_->SetCenter(true);
    PGImage1_->SetStretch(sShrinkKAR);
    PGImage1_->SetZoomFactor(1);
    PGImage1_->SetActionMode(amMoveResizeCreateSelection);
    PGImage1_->setMinimumSize(480, 360);
    PGImage1_->SetOnSelectionMade([this](const void*) { takeMarginsFromSelection(); });
    PGImage1_->SetOnSelectionChange([this](const void*) { scheduleGreying(); });
    // Releasing the mouse greys at once, without waiting for the timer.
    PGImage1_->GetPictureBox()->SetOnMouseUp([this](PictureBox&, QMouseEvent&) { greyOutsideSelection(); });
    layout->addWidget(PGImage1_, 1);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(4);
    // Single shot with a short interval: each selection change starts the wait again, so a quick
    // series of changes during a drag leads to one repaint at its end instead of one per change.
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &CropDialog::greyAfterPause);

    auto* buttons = new QHBoxLayout;
    chkshowfullsize_ = new QCheckBox(QStringLiteral("Show image full size"), this);
    chkshowfullsize_->setObjectName(QStringLiteral("chkshowfullsize"));
    connect(chkshowfullsize_, &QCheckBox::toggled, this, &CropDialog::applyFullSizeChoice);
    buttons->addWidget(chkshowfullsize_);
    buttons->addStretch(1);
    const OkCancelButtons okCancel = addOkCancelButtons(buttons, this);
    btnok_ = okCancel.ok;
    btncancel_ = okCancel.cancel;
    layout->addLayout(buttons);
    connect(btnok_, &QPushButton::clicked, this, &CropDialog::applyAndClose);
    connect(btncancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CropDialog::showEvent(QShowEvent* event)
{
    fillFromImage();
    QDialog::showEvent(event);
}

void CropDialog::fillFromImage()
{
    const int width = image_.GetWidth();
    const int height = image_.GetHeight();
    ready_ = true;
    // An image 600 pixels high allows margins up to 595. The floor of 0 covers images smaller than
    // the kept pixels, whose margins can then only be 0.
    SpnCroptop_->setMaximum(std::max(0, height - kKeptPixels));
    SpnCropbottom_->setMaximum(std::max(0, height - kKeptPixels));
    SpnCropleft_->setMaximum(std::max(0, width - kKeptPixels));
    SpnCropright_->setMaximum(std::max(0, width - kKeptPixels));
    PGImage1_->AssignPixelGraphic(&image_);
    chkshowfullsize_->setChecked(fullSizeChoice);
    // toggled is not sent when the box already has the remembered state, so the stretch mode is
    // applied explicitly.
    applyFullSizeChoice();
    // With ready_ off, the four values are set without applyMargins running on a half-filled set;
    // the call at the end applies them together.
    ready_ = false;
    // The proposal leaves a tenth free on each side: 800 x 600 gives margins of 80 and 60, and so
    // a selection of 640 x 480 at (80, 60).
    SpnCroptop_->setValue(height / 10);
    SpnCropleft_->setValue(width / 10);
    SpnCropright_->setValue(width / 10);
    SpnCropbottom_->setValue(height / 10);
    ready_ = true;
    applyMargins(nullptr);
}

void CropDialog::applyMargins(QSpinBox* edited)
{
    if (!ready_)
        return;
    const int width = image_.GetWidth();
    const int height = image_.GetHeight();
    // The margin that was edited wins over its opposite one.
    const struct {
        QSpinBox* margin;
        QSpinBox* opposite;
        int size;
    } pairs[] = {{SpnCroptop_, SpnCropbottom_, height},
                 {SpnCropbottom_, SpnCroptop_, height},
                 {SpnCropleft_, SpnCropright_, width},
                 {SpnCropright_, SpnCropleft_, width}};
    // With height 100, bottom 40 and top edited to 70, only 100 - 70 - 5 = 25 is left, so bottom
    // drops to 25. That setValue calls this method again for the bottom box, where 100 - 25 - 5 =
    // 70 is not below top, so the nesting ends there. With nullptr no pair matches and the margins
    // stay as they are.
    for (const auto& pair : pairs) {
        if (pair.margin == edited && pair.size - pair.margin->value() - kKeptPixels < pair.opposite->value())
            pair.opposite->setValue(std::max(0, pair.size - pair.margin->value() - kKeptPixels));
    }
    const int shownWidth = PGImage1_->GetPixelGraphic() ? PGImage1_->GetPixelGraphic()->GetWidth() : width;
    const int shownHeight = PGImage1_->GetPixelGraphic() ? PGImage1_->GetPixelGraphic()->GetHeight() : height;
    // The floor of 1 keeps the width and height handed to the view from reaching zero or less.
    PGImage1_->SetSelectionRect(SpnCropleft_->value(), SpnCroptop_->value(),
                                std::max(1, shownWidth - SpnCropright_->value() - SpnCropleft_->value()),
                                std::max(1, shownHeight - SpnCropbottom_->value() - SpnCroptop_->value()));
    PGImage1_->SetSelection(true);
    greyOutsideSelection();
}

void CropDialog::takeMarginsFromSelection()
{
    const SelectionRect selection = PGImage1_->GetSelectionRect();
    // Keeps the four setValue calls from sending a mix of old and new margins back to the view
    // while the selection is being read into them. With a width of 800, left 100 and selection
    // width 500, the right margin becomes 200.
    ready_ = false;
    SpnCropleft_->setValue(selection.left);
    SpnCropright_->setValue(image_.GetWidth() - selection.left - selection.width);
    SpnCropbottom_->setValue(image_.GetHeight() - selection.top - selection.height);
    SpnCroptop_->setValue(selection.top);
    ready_ = true;
}

void CropDialog::scheduleGreying()
{
    Timer1_->start();
}

void CropDialog::greyAfterPause()
{
    Timer1_->stop();
    greyOutsideSelection();
}

void CropDialog::greyOutsideSelection()
{
    if (!PGImage1_->GetSelection() || !CropMode)
        return;
    PixelGraphic* shown = PGImage1_->GetPixelGraphic();
    if (!shown)
        return;
    const SelectionRect selection = PGImage1_->GetSelectionRect();
    shown->BeginUpdate();
    // Starts again from the untouched image; otherwise grey from an earlier selection would stay
    // visible where the new one has grown or moved.
    shown->Assign(&image_);
    {
        QPainter& painter = shown->GetCanvas().painter();
        const int width = shown->GetWidth();
        const int height = shown->GetHeight();
        const int right = selection.left + selection.width;
        const int bottom = selection.top + selection.height;
        // Four bands that do not overlap: above and below over the full width, left and right only
        // as high as the selection. For 800 x 600 with 500 x 400 selected at (100, 50) they are
        // 800 x 50, 800 x 150, 100 x 400 and 200 x 400.
        painter.fillRect(0, 0, width, selection.top, kGreyedColour);
        painter.fillRect(0, bottom, width, height - bottom, kGreyedColour);
        painter.fillRect(0, selection.top, selection.left, selection.height, kGreyedColour);
        painter.fillRect(right, selection.top, width - right, selection.height, kGreyedColour);
    }
    shown->ReleaseCanvasContext();
    shown->EndUpdate();
    releaseCanvasContexts();
}

void CropDialog::applyFullSizeChoice()
{
    PGImage1_->SetStretch(chkshowfullsize_->isChecked() ? sNeverKAR : sShrinkKAR);
}

void CropDialog::applyAndClose()
{
    fullSizeChoice = chkshowfullsize_->isChecked();
    accept();
}

} // namespace quiv
