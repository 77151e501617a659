// The "Send to" shortcut: a desktop entry that offers the viewer under "Open With" for pictures.
#pragma once

#include <QString>

namespace quiv {

// The shortcut's desktop entry for the program file: its Exec line quoted so
// that no character of the path reaches a shell; empty when the path cannot
// be written in a desktop entry at all (a line break in it).
QByteArray sendToEntry(const QString& programFile);

// The file the shortcut is written to: the user's SendTo folder (the
// applications folder of the desktop) and a name made from the program's.
QString sendToShortcutPath(const QString& programFile);

// Creates or replaces the shortcut in one atomic write. A failure is reported
// to the user ("Error encountered building your associations!") and gives false.
bool createsendto(const QString& programFile);

} // namespace quiv
