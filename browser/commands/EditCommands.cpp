/*
 * Runs one picture-editing command from start to finish on a private working copy. runEditCommand
 * copies the shown picture into the window's working image, run hands the command to its dialog or
 * filter, and the bool that comes back decides whether the result goes back on display. Dialogs,
 * filters and rotation work on that copy, so a cancelled or failed edit leaves the shown picture
 * alone. The routines share window_, which supplies the working image, the wait cursor and the
 * gauge that long work reports to.
 */
#include "browser/commands/EditCommands.h"

#include "browser/display/ImagePicture.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/editing/CropDialog.h"
#include "dialogs/editing/ResizeDialog.h"
#include "dialogs/editing/TransformDialog.h"
#include "foundation/core/AppCaption.h"
#include "imaging/RedEye.h"
#include "imaging/filterdialogs/ConvolutionFilterDialogs.h"
#include "imaging/filterdialogs/PreviewFilterDialogs.h"
#include "imaging/filters/ConvolutionFilter.h"
#include "imaging/filters/PointFilters.h"
#include "imaging/view/ImageView.h"
#include "platform/Prompts.h"

#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>

#include <algorithm>
#include <exception>

namespace quiv {
namespace {

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

// Frees the working image when the command ends, however it ends.
struct WorkingImageRelease {
    std::unique_ptr<PixelGraphic>& image;
    ~WorkingImageRelease() { image.reset(); }
};

} // namespace

// Left and top are clamped first because the largest width and height depend on them. A width of
// 100 with margins 30 and 20 keeps 50 columns from column 30; margins 120 and 0 keep one column at
// 99. The inner max calls stop the upper bound of clamp from falling below the lower one when a
// size is 0.
QRect CropKeptRect(int width, int height, int top, int left, int right, int bottom)
{
    const int keptLeft = std::clamp(left, 0, std::max(0, width - 1));
    const int keptTop = std::clamp(top, 0, std::max(0, height - 1));
    const int keptWidth = std::clamp(width - left - right, 1, std::max(1, width - keptLeft));
    const int keptHeight = std::clamp(height - top - bottom, 1, std::max(1, height - keptTop));
    return {keptLeft, keptTop, keptWidth, keptHeight};
}

EditCommands::EditCommands(MainWindow& window) : window_(window) {}

// The handler captures this, so it must not stay on an image that lives longer; crop and
// convolutionFilter take it off before they assign their result.
ProgressHandler EditCommands::progressEvent()
{
    return [this](const void*, int step, int maximum, bool&) { window_.ConvertPixelGraphicProgress(step, maximum); };
}

void EditCommands::runEditCommand(EditCommand command)
{
    if (window_.loading_ || window_.pictureUnavailable_ || window_.currentFile_.isEmpty())
        return;
    BusyGuard busy(window_);
    // Declared after the busy guard and therefore destroyed before it: the working image is gone
    // before the guard lets go, also on the early return below.
    WorkingImageRelease release{window_.workingImage_};
    if (!window_.copyPictureToGraphic(window_.workingImage_)) {
        warn(QStringLiteral("Error converting this image for editing"));
        return;
    }
    bool changed = false;
    try {
        changed = run(command, *window_.workingImage_);
    } catch (const std::exception&) {
        // An exception in mid-edit can leave the working image half changed; with changed cleared
        // it is dropped instead of shown.
        changed = false;
        warn(QStringLiteral("Error encountered editing the image"));
    }
    window_.pbrload_->hide();
    // The command routines switch the wait cursor on and leave it on, so it is switched off here
    // after a normal return and a caught exception alike.
    window_.setWaitCursor(false);
    if (changed && !window_.copyGraphicToPicture(*window_.workingImage_)) {
        warn(QStringLiteral("Error encountered showing the edited image"));
        changed = false;
    }
    if (changed)
        window_.SetImageChanged(true);
    showPictureAgain();
}

bool EditCommands::run(EditCommand command, PixelGraphic& image)
{
    bool changed = false;
    switch (command) {
    case EditCommand::Transform: {
        // The dialog reports through the reference to changed, so the result of exec is not looked
        // at.
        TransformDialog dialog(image, changed, &window_);
        dialog.exec();
        return changed;
    }
    case EditCommand::Resize: {
        ResizeDialog dialog(image, changed, progressEvent(), &window_);
        dialog.exec();
        return changed;
    }
    case EditCommand::Crop:
        return crop(image);
    case EditCommand::RedEye:
        return removeRedEye(image);
    case EditCommand::GreyScale:
        return previewFilter(image, &GrayLevelFilterDialog::GetGrayScaleFilter);
    case EditCommand::BrightnessContrastGamma:
        return previewFilter(image, &BrightnessContrastGammaDialog::GetBrightnessContrastGammaFilter);
    case EditCommand::HueSaturationValue:
        return previewFilter(image, &HSVFilterDialog::GetHSVFilter);
    case EditCommand::RedGreenBlue:
        return previewFilter(image, &RGBFilterDialog::GetRGBFilter);
    case EditCommand::Sharpen:
        return convolutionFilter<SharpenFilterDialog>(image);
    case EditCommand::Smooth:
        return convolutionFilter<SmoothFilterDialog>(image);
    case EditCommand::Contour:
        return convolutionFilter<ContourFilterDialog>(image);
    default:
        break;
    }
    // Commands with a dialog have returned by now; the rest start at once, so the wait cursor can
    // go on for them together.
    window_.setWaitCursor(true);
    switch (command) {
    case EditCommand::Clipboard:
        image.CopyToClipboard();
        return false;
    case EditCommand::Rotate90:
    case EditCommand::Rotate270: {
        // This dialog is never shown; it only lends its rotation routine.
        TransformDialog rotation(image, changed);
        return rotation.rotateClockwise(command == EditCommand::Rotate90 ? 90 : 270);
    }
    default:
        return false;
    }
}

bool EditCommands::crop(PixelGraphic& image)
{
    CropDialog dialog(image, &window_);
    dialog.CropMode = true;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    window_.setWaitCursor(true);
    const QRect kept = CropKeptRect(image.GetWidth(), image.GetHeight(), dialog.topMarginSpinBox()->value(),
                                    dialog.leftMarginSpinBox()->value(), dialog.rightMarginSpinBox()->value(),
                                    dialog.bottomMarginSpinBox()->value());
    PixelGraphic cropped;
    cropped.SetSize(kept.width(), kept.height(), image.GetColorResolution());
    cropped.CopyPalette(image);
    cropped.SetOnProgress(progressEvent());
    cropped.CopyRectFrom(0, 0, kept.width(), kept.height(), kept.left(), kept.top(), image);
    cropped.SetOnProgress({});
    image.Assign(&cropped);
    return true;
}

bool EditCommands::removeRedEye(PixelGraphic& image)
{
    CropDialog dialog(image, &window_);
    dialog.CropMode = false;
    dialog.setWindowTitle(QStringLiteral("Remove Red Eye"));
    dialog.promptLabel()->setText(QStringLiteral("Drag the selection rectangle tightly over the red eye(s):"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const SelectionRect selection = dialog.cropView()->GetSelectionRect();
    // The selection holds a size, the red-eye routine takes edges: left 40 and width 25 give a
    // right edge of 65.
    const RedEyeRect area{selection.left, selection.top, selection.left + selection.width,
                          selection.top + selection.height};
    return FixRedEye(image, area, image, window_.folders_.programFolder());
}

template <typename Dialog, typename Filter>
bool EditCommands::previewFilter(PixelGraphic& image, Filter& (Dialog::*filter)())
{
    Dialog dialog;
    if (!dialog.Execute(image))
        return false;
    window_.repaint();
    window_.setWaitCursor(true);
    // The filter comes as a reference from the dialog, which therefore has to exist until the
    // filter has run, although its window is closed.
    image.ApplyFilter((dialog.*filter)(), image);
    return true;
}

template <typename Dialog>
bool EditCommands::convolutionFilter(PixelGraphic& image)
{
    Dialog dialog;
    if (!dialog.Execute())
        return false;
    window_.repaint();
    window_.setWaitCursor(true);
    // A convolution reads the neighbours of each pixel, which must still be unfiltered, so the
    // result goes into a second image.
    PixelGraphic filtered;
    filtered.SetColorResolution(ColorResolution::Bits24);
    filtered.SetOnProgress(progressEvent());
    filtered.ApplyFilter(dialog.GetConvolutionFilter(), image);
    filtered.SetOnProgress({});
    image.Assign(&filtered);
    return true;
}

void EditCommands::showPictureAgain()
{
    // Reached after unchanged and failed edits too, not just after a change.
    window_.Image_->update();
    if (window_.zoomActive_)
        window_.zoom(MainWindow::ZoomRequest::Apply);
    window_.sizePictureToPane();
}

} // namespace quiv
