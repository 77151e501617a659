// The crop and red-eye dialogs on a high-density screen show the picture at
// its size in device pixels. These tests run again with the screen at pixel
// ratios 2 and 1.5.

#include "dialogs/editing/CropDialog.h"
#include "imaging/ImageLibrary.h"
#include "imaging/view/ImageView.h"

#include "common/QuarteredPicture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(HighDensityEditDialogs, TheCropAndRedEyeViewsShowThePictureAtItsSizeInDevicePixels)
{
    InitializeImageLibrary();
    PixelGraphic image;
    test::fillQuartered(image, 300, 200);
    for (const bool cropMode : {true, false}) {
        SCOPED_TRACE(cropMode ? "crop" : "red eye");
        CropDialog dialog(image);
        dialog.CropMode = cropMode;
        dialog.show();
        dialog.fillFromImage();
        // The whole picture chosen, so that the crop greys nothing.
        dialog.cropView()->SetSelectionRect(0, 0, 300, 200);
        dialog.greyOutsideSelection();
        QCoreApplication::processEvents();
        test::expectPictureCovers(test::deviceShot(*dialog.cropView()->viewport()), QSize(300, 200));
    }
}

} // namespace
} // namespace quiv
