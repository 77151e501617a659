/*
 * Four spin boxes describe one new size, in pixels and in percent of the image's present size, and
 * an edit in one field is carried to the others by the handler for that field. Those handlers run
 * inside linked(), whose flag keeps the signals of their own writes from starting another round.
 * Showing the dialog refills the fields from the image. OK compares the pixel fields with the
 * image, has resizeEditImage() build a resampled copy and, on success, raises the changed flag.
 * The image and the flag are references to the caller's objects and must outlive the dialog.
 */
#include "dialogs/editing/ResizeDialog.h"

#include "dialogs/widgets/BoldLabel.h"
#include "dialogs/widgets/OkCancelButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quiv {
namespace {

// The upper limit of the pixel and percent fields alike, until allowSize() raises it for a pixel
// field.
constexpr int kMaximumSize = 9999;

// The range is set before the value because a spin box clamps a value to its current range: with
// the default maximum of 99, an initial 100 would become 99.
QSpinBox* sizeSpin(const char* name, int step, int initial, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(1, kMaximumSize);
    spin->setSingleStep(step);
    spin->setValue(initial);
    return spin;
}

QLineEdit* currentSize(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    // Without focus, the Tab key passes over the read-only sizes and goes to the fields that can
    // be edited.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// A pixel field that can hold the image's own size also beyond the usual maximum.
void allowSize(QSpinBox* spin, int size)
{
    // A 12000 pixel side raises the maximum to 12000, while an 800 pixel side keeps 9999.
    // Otherwise the field would clamp the larger size, and OK would take the clamped number for a
    // requested change.
    spin->setMaximum(std::max(kMaximumSize, size));
}

} // namespace

QSize FitSizeInBox(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight)
{
    // Zero sizes leave here because both the ratios and the scale divide by them.
    if (sourceWidth == 0 || sourceHeight == 0 || boxWidth == 0 || boxHeight == 0)
        return {0, 0};
    // The side that exceeds its box by the larger factor sets the scale for both. For 4000 × 3000
    // in 800 × 800 the factors are 5 and 3.75, so the scale is 800 / 4000 = 0.2 and the result 800
    // × 600.
    const double scale = static_cast<double>(sourceWidth) / boxWidth > static_cast<double>(sourceHeight) / boxHeight
                             ? static_cast<double>(boxWidth) / sourceWidth
                             : static_cast<double>(boxHeight) / sourceHeight;
    return {static_cast<int>(std::nearbyint(sourceWidth * scale)),
            static_cast<int>(std::nearbyint(sourceHeight * scale))};
}

// Multiplied in extended precision, so that some percentages land one pixel
// low (10 % of 1000 pixels gives 99), as the fields always have.
int PercentOfSize(int percent, int size)
{
    // The volatile read keeps the multiplication at run time instead of letting it be folded into
    // a constant. The percentage is multiplied first; grouping the factors differently can change
    // which results fall just below a whole number and lose a pixel in the truncation.
    static const volatile long double hundredth = 0.01L;
    return static_cast<int>(std::trunc(static_cast<long double>(percent) * hundredth * static_cast<long double>(size)));
}

// The fields are created here but not filled: before the first show the pixel fields read 1,
// unless fillFromImage() is called.
ResizeDialog::ResizeDialog(PixelGraphic& image, bool& changed, ProgressHandler progress, QWidget* parent)
    : QDialog(parent), image_(image), changed_(changed), progress_(std::move(progress))
{
    setObjectName(QStringLiteral("dlgResize"));
    setWindowTitle(QStringLiteral("Image Resize Dialog"));
    createControls();
}

void ResizeDialog::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Specify the new dimensions for this image:"), this));
    auto* grid = new QGridLayout;
    grid->addWidget(boldLabel(QStringLiteral("Current"), this), 0, 1);
    grid->addWidget(boldLabel(QStringLiteral("New"), this), 0, 2);
    grid->addWidget(boldLabel(QStringLiteral("Increase"), this), 0, 3, 1, 2);
    edtwidth_ = currentSize("edtwidth", this);
    edtheight_ = currentSize("edtheight", this);
    spnwidth_ = sizeSpin("spnwidth", 100, 1, this);
    Spnheight_ = sizeSpin("Spnheight", 100, 1, this);
    spnwidthperc_ = sizeSpin("spnwidthperc", 10, 100, this);
    spnheightperc_ = sizeSpin("spnheightperc", 10, 100, this);
    // Ties the widgets of one dimension together so that both grid rows are laid out by the same
    // loop.
    const struct {
        const char* head;
        QLineEdit* current;
        QSpinBox* pixels;
        QSpinBox* percent;
    } rows[] = {{"Width (pixels):", edtwidth_, spnwidth_, spnwidthperc_},
                {"Height (pixels):", edtheight_, Spnheight_, spnheightperc_}};
    // Row 0 holds the column headings.
    int row = 1;
    for (const auto& line : rows) {
        grid->addWidget(boldLabel(QLatin1String(line.head), this), row, 0);
        grid->addWidget(line.current, row, 1);
        grid->addWidget(line.pixels, row, 2);
        grid->addWidget(line.percent, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 4);
        ++row;
    }
    layout->addLayout(grid);
    chkMaintainAspect_ = new QCheckBox(QStringLiteral("Maintain Aspect Ratio of image"), this);
    chkMaintainAspect_->setObjectName(QStringLiteral("chkMaintainAspect"));
    chkMaintainAspect_->setChecked(true);
    layout->addWidget(chkMaintainAspect_);

    const OkCancelButtons okCancel = addOkCancelRow(layout, this);
    btnok_ = okCancel.ok;
    btncancel_ = okCancel.cancel;

    // Connected after the initial values are set, so that building the dialog runs no handler; the
    // handlers use all four fields and the check box.
    connect(spnwidth_, &QSpinBox::valueChanged, this, &ResizeDialog::updateFromWidth);
    connect(Spnheight_, &QSpinBox::valueChanged, this, &ResizeDialog::updateFromHeight);
    connect(spnwidthperc_, &QSpinBox::valueChanged, this, &ResizeDialog::updateFromWidthPercent);
    connect(spnheightperc_, &QSpinBox::valueChanged, this, &ResizeDialog::updateFromHeightPercent);
    // The clicked signal comes from the user and not from setChecked(). Ticking the box makes the
    // height follow the width's percentage; unticking recalculates the width alone.
    connect(chkMaintainAspect_, &QCheckBox::clicked, this, &ResizeDialog::updateFromWidthPercent);
    connect(btnok_, &QPushButton::clicked, this, &ResizeDialog::applyAndClose);
    connect(btncancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The fields are filled before the base class handles the event, and again at a later show, so
// they follow an image that has changed in between.
void ResizeDialog::showEvent(QShowEvent* event)
{
    fillFromImage();
    QDialog::showEvent(event);
}

// The maximums are raised before the pixel values are written, or a large size would be clamped.
// The percentages are kept from before and applied to the image's present size, so a first show
// starts from 100.
void ResizeDialog::fillFromImage()
{
    edtwidth_->setText(QString::number(image_.GetWidth()));
    edtheight_->setText(QString::number(image_.GetHeight()));
    allowSize(spnwidth_, image_.GetWidth());
    allowSize(Spnheight_, image_.GetHeight());
    updateFromWidthPercent();
}

// Setting a spin box emits valueChanged at once, which calls another handler while the first is
// still at work; the flag makes that inner call return. An image without a positive width and
// height is skipped too, since the handlers divide by these sizes.
template <typename Body>
void ResizeDialog::linked(Body body)
{
    if (linking_ || image_.GetWidth() <= 0 || image_.GetHeight() <= 0)
        return;
    linking_ = true;
    body(chkMaintainAspect_->isChecked());
    linking_ = false;
}

// The typed width stays as it is and the percentage is rounded down: 455 of 1000 pixels gives 45,
// and a linked height becomes 45 % of the image's height. A width below 1 % works out as 0, which
// the field raises to its minimum of 1.
void ResizeDialog::updateFromWidth()
{
    linked([this](bool aspect) {
        // The product is formed in 64 bits, so multiplying by 100 cannot overflow.
        spnwidthperc_->setValue(static_cast<int>(std::int64_t{spnwidth_->value()} * 100 / image_.GetWidth()));
        if (aspect) {
            spnheightperc_->setValue(spnwidthperc_->value());
            Spnheight_->setValue(PercentOfSize(spnheightperc_->value(), image_.GetHeight()));
        }
    });
}

// The mirror of updateFromWidth(): the typed height stays, and with the aspect kept the width is
// worked out from the height's percentage.
void ResizeDialog::updateFromHeight()
{
    linked([this](bool aspect) {
        spnheightperc_->setValue(static_cast<int>(std::int64_t{Spnheight_->value()} * 100 / image_.GetHeight()));
        if (aspect) {
            spnwidthperc_->setValue(spnheightperc_->value());
            spnwidth_->setValue(PercentOfSize(spnwidthperc_->value(), image_.GetWidth()));
        }
    });
}

// The field limits apply to the result: 10 % of 5 pixels truncates to 0 and is shown as 1, and 300
// % of 4000 pixels is held at 9999 while the percentage still reads 300.
void ResizeDialog::updateFromWidthPercent()
{
    linked([this](bool aspect) {
        spnwidth_->setValue(PercentOfSize(spnwidthperc_->value(), image_.GetWidth()));
        if (aspect) {
            spnheightperc_->setValue(spnwidthperc_->value());
            Spnheight_->setValue(PercentOfSize(spnheightperc_->value(), image_.GetHeight()));
        }
    });
}

// Here the height leads, and a linked width takes over its percentage before its pixels are worked
// out.
void ResizeDialog::updateFromHeightPercent()
{
    linked([this](bool aspect) {
        Spnheight_->setValue(PercentOfSize(spnheightperc_->value(), image_.GetHeight()));
        if (aspect) {
            spnwidthperc_->setValue(spnheightperc_->value());
            spnwidth_->setValue(PercentOfSize(spnwidthperc_->value(), image_.GetWidth()));
        }
    });
}

// The requested pixel sizes decide, so that a small change whose percentage
// still reads 100 is applied too.
void ResizeDialog::applyAndClose()
{
    if (spnwidth_->value() != image_.GetWidth() || Spnheight_->value() != image_.GetHeight()) {
        // No fitting is asked for, because the fields already hold the final size, with or without
        // the aspect kept.
        if (resizeEditImage(spnwidth_->value(), Spnheight_->value(), false))
            changed_ = true;
    }
    // The dialog closes as accepted even when nothing differed or the resize failed, so the caller
    // learns of a new image from the changed flag and not from the dialog result.
    accept();
}

// The result is built in a separate graphic and assigned as the last step, so an exception during
// the stretch leaves the working image untouched.
bool ResizeDialog::resizeEditImage(int newWidth, int newHeight, bool fit)
{
    try {
        if (fit) {
            const QSize fitted = FitSizeInBox(image_.GetWidth(), image_.GetHeight(), newWidth, newHeight);
            newWidth = fitted.width();
            newHeight = fitted.height();
        }
        PixelGraphic resized;
        resized.SetHeight(newHeight);
        resized.SetWidth(newWidth);
        resized.SetOnProgress(progress_);
        resized.SetStretchMode(image_.GetStretchMode());
        resized.StretchFrom(image_);
        // The progress handler serves the stretch and is taken off before the result is handed
        // over.
        resized.SetOnProgress({});
        image_.Assign(&resized);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace quiv
