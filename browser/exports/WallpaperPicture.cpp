// The picture file behind the desktop wallpaper.

#include "browser/exports/WallpaperPicture.h"

#include "dialogs/editing/ResizeDialog.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/PixelGraphic.h"

namespace quiv {

QString wallpaperPictureFile(const QString& folder)
{
    return IncludeTrailingSlash(folder) + QStringLiteral("KolvoWP.bmp");
}

void makeWallpaperPicture(const QString& source, const QString& target, QSize screen)
{
    PixelGraphic picture;
    picture.LoadFromFile(source);
    // One side too large is enough to shrink the picture; one that fits is saved at its own size
    // and never enlarged.
    if (picture.GetWidth() > screen.width() || picture.GetHeight() > screen.height()) {
        const QSize fitted = FitSizeInBox(picture.GetWidth(), picture.GetHeight(), screen.width(), screen.height());
        PixelGraphic reduced;
        // A very flat picture, such as 10000 by 2 on a 1920 wide screen, scales to less than one
        // pixel in height, so each side is held at 1 or more.
        reduced.SetHeight(std::max(1, fitted.height()));
        reduced.SetWidth(std::max(1, fitted.width()));
        reduced.SetStretchMode(picture.GetStretchMode());
        reduced.StretchFrom(picture);
        picture.Assign(&reduced);
    }
    picture.SaveToFile(target);
}

} // namespace quiv
