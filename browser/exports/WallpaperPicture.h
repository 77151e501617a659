// The picture file behind the desktop wallpaper.
#pragma once

#include <QSize>
#include <QString>

namespace quiv {

// The wallpaper file's name, in the folder given.
QString wallpaperPictureFile(const QString& folder);

// Loads the source, shrinks it to fit the screen when it is larger (keeping
// its aspect ratio) and saves it to target as BMP; the old target stays until
// the new one is complete. Raises the image library's error on failure.
void makeWallpaperPicture(const QString& source, const QString& target, QSize screen);

} // namespace quiv
