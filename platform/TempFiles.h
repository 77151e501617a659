#pragma once

#include <QString>

namespace quiv {

// The program's private temporary folder: made once per run inside the
// system's temporary folder, readable by its owner only (mode 0700), and
// removed with everything in it when the program ends. Ends with "/"; empty
// when it cannot be made. While the run lives it holds a lock on the folder's
// owner mark, which tells a later run that the folder is still in use.
QString privateTempFolder();

// Removes the private temporary folders that earlier runs of this user left
// behind when they were killed or crashed: those whose owner mark no live
// process holds. Folders of other users, links, the socket folder and the
// folder of this run are left alone. Returns how many were removed.
int removeAbandonedTempFolders();

// Creates `path` as a new, empty file readable and writable by its owner only.
// Fails when anything of that name already exists, so two callers can never
// be handed the same name.
bool createExclusiveFile(const QString& path);

} // namespace quiv
