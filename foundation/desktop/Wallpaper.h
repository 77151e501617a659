#pragma once

#include <QString>

namespace quiv {

// Wallpaper styles: 0 tiled, 1 centred, 2 stretched, 3 at a position; other
// values are passed on as the desktop style number (6 fit, 10 fill, 22 span).
inline constexpr int kWallpaperTiled = 0;
inline constexpr int kWallpaperCentred = 1;
inline constexpr int kWallpaperStretched = 2;
inline constexpr int kWallpaperAtPosition = 3;

// Makes `file` the desktop wallpaper. The choice is recorded as the desktop
// values "Wallpaper", "TileWallpaper", "WallpaperStyle", "WallpaperOriginX"
// and "WallpaperOriginY" under HKEY_CURRENT_USER "Control Panel\Desktop" of
// the registry store, then handed to the running desktop: GNOME and its
// relatives (Budgie, Unity, Pantheon), Cinnamon and MATE through gsettings,
// Plasma through its shell's scripting interface, Xfce through xfconf-query.
// Raises OperationError when the desktop is not one of these or refuses the change;
// a change is never reported as done when it was not.
void SetWallpaper(const QString& file, int style, int originX, int originY);

} // namespace quiv
