#pragma once

#include <QString>

namespace quiv {

// The user's home trash in the freedesktop Trash layout:
// $XDG_DATA_HOME/Trash (by default ~/.local/share/Trash).
QString homeTrashFolder();

// Moves a file, link or folder into the Trash, following the freedesktop
// Trash rules: the home trash for entries on the home trash's file system,
// otherwise the top-directory trash of the entry's mount ($topdir/.Trash/$uid
// when the administrator provides a sticky $topdir/.Trash, else
// $topdir/.Trash-$uid). A ".trashinfo" file records the original path and the
// deletion date. False, with a reason, when the entry cannot be trashed; the
// entry is then left where it was. `trashedAs`, when given, receives the
// entry's new path.
bool moveToTrash(const QString& path, QString* error = nullptr, QString* trashedAs = nullptr);

} // namespace quiv
