// The main window's image editing commands: clipboard copy, rotation, the
// transform, resize and crop dialogs, red-eye removal and the filters, each
// through the one working image.
#pragma once

#include "imaging/PixelGraphic.h"

#include <QRect>

namespace quiv {

class MainWindow;

enum class EditCommand {
    Clipboard, Rotate90, Rotate270, Transform, Resize, Crop, RedEye,
    GreyScale, BrightnessContrastGamma, HueSaturationValue, RedGreenBlue, Sharpen, Smooth, Contour,
};

// The rectangle a crop keeps of a width × height image less its margins;
// never smaller than 1 × 1 and always inside the image.
QRect CropKeptRect(int width, int height, int top, int left, int right, int bottom);

class EditCommands {
public:
    explicit EditCommands(MainWindow& window);
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    // Runs one command on the shown picture: the picture goes into the
    // working image, the command changes it, and it is put back on display
    // only when it changed; the changed flag then is set, otherwise it keeps
    // the value it had. The working image is freed however the command ends.
    void runEditCommand(EditCommand command);

    // The progress event of long editing work: the load gauge shows it.
    ProgressHandler progressEvent();

private:
    // Each returns whether it changed the working image.
    bool run(EditCommand command, PixelGraphic& image);
    bool crop(PixelGraphic& image);
    bool removeRedEye(PixelGraphic& image);
    // A filter with a live preview, applied to the working image in place.
    template <typename Dialog, typename Filter>
    bool previewFilter(PixelGraphic& image, Filter& (Dialog::*filter)());
    // A convolution filter, written into a second image that then replaces the working image.
    template <typename Dialog>
    bool convolutionFilter(PixelGraphic& image);
    void showPictureAgain();

    MainWindow& window_;
};

} // namespace quiv
