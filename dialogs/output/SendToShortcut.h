// The "Send to" shortcut: a desktop entry that offers the viewer under "Open With" for pictures.
#pragma once

#include <QString>

namespace quiv {

class DesktopEntry;

// The shortcut's desktop entry for the program file, hidden from the menus
// and offered for every picture type the viewer reads. Throws
// DesktopEntryError when the path cannot stand in an Exec line.
DesktopEntry sendToEntry(const QString& programFile);

// The shortcut's file id in the user's SendTo folder (the desktop's
// applications folder): the program's name and "-sendto.desktop", beside the
// associations' own entry.
QString sendToFileId(const QString& programFile);

// Creates or replaces the shortcut in one atomic write. A failure is reported
// to the user ("Error encountered building your associations!") and gives false.
bool createSendToShortcut(const QString& programFile);

} // namespace quiv
