// The "Send to" shortcut: its desktop entry, written into the user's applications folder.
#include "dialogs/output/SendToShortcut.h"

#include "foundation/core/AppCaption.h"
#include "platform/DesktopEntry.h"
#include "platform/ProgramIcon.h"
#include "platform/FileAssociations.h"
#include "platform/Prompts.h"

#include <QFileInfo>

namespace quiv {

// Builds the desktop entry for a program file and writes it under an id taken from that file's
// name. createSendToShortcut joins the two steps and turns a DesktopEntryError from either into a
// message and false.
DesktopEntry sendToEntry(const QString& programFile)
{
    DesktopEntry entry;
    entry.set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.set(QStringLiteral("Name"), QStringLiteral("Quiv Viewer"));
    entry.set(QStringLiteral("Comment"), QStringLiteral("Show the picture in Quiv Viewer"));
    // The %f stays outside the quoted argument, so the launcher still sees it as the field for one
    // file.
    entry.set(QStringLiteral("Exec"), desktopExecArgument(programFile) + QStringLiteral(" %f"));
    // join puts separators only between the types; the added one closes the list, as in
    // "a/b;c/d;".
    entry.set(QStringLiteral("MimeType"), FileAssociations::associatedTypes().join(u';') + u';');
    entry.set(QStringLiteral("Icon"), programIconName());
    entry.set(QStringLiteral("NoDisplay"), QStringLiteral("true"));
    entry.set(QStringLiteral("Terminal"), QStringLiteral("false"));
    return entry;
}

QString sendToFileId(const QString& programFile)
{
    // /opt/bin/quiv gives "quiv-sendto.desktop"; the folder plays no part.
    return QFileInfo(programFile).fileName() + QStringLiteral("-sendto.desktop");
}

bool createSendToShortcut(const QString& programFile)
{
    try {
        writeDesktopEntry(sendToFileId(programFile), sendToEntry(programFile));
        return true;
    } catch (const DesktopEntryError&) {
        tell(appCaption(), QStringLiteral("Error encountered building your associations!"), PromptIcon::Error);
        return false;
    }
}

} // namespace quiv
