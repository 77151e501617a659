#pragma once

#include <QString>

namespace quiv {

// The user's folders as the XDG base-directory and user-dirs conventions
// place them. None ends with "/".
QString userHomeFolder();
QString userDataFolder();     // $XDG_DATA_HOME, by default ~/.local/share
QString userCacheFolder();    // $XDG_CACHE_HOME, by default ~/.cache
QString userConfigFolder();   // $XDG_CONFIG_HOME, by default ~/.config
QString picturesFolder();     // XDG_PICTURES_DIR, by default ~/Pictures
QString documentsFolder();    // XDG_DOCUMENTS_DIR, by default ~/Documents
QString desktopFolder();      // XDG_DESKTOP_DIR, by default ~/Desktop
QString applicationsFolder(); // $XDG_DATA_HOME/applications: the user's desktop entries

} // namespace quiv
