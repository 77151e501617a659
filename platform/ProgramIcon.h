// The program's icon: given to its windows, and installed into the user's icon theme folder for its desktop entries.
#pragma once

#include <QString>

class QIcon;

namespace quiv {

// The name that desktop entries give as Icon ("quivview").
QString programIconName();

// The icon in all its sizes, for QApplication::setWindowIcon.
QIcon programIcon();

// Writes the icon into $XDG_DATA_HOME/icons/hicolor (a PNG of each size and
// the scalable drawing), so that menus and "Open With" show it; false when a
// file cannot be written.
bool installProgramIcon();
// Removes those files and the folders left empty by them; true when they are gone.
bool removeProgramIcon();

} // namespace quiv
