// The AutoPlay handler: a desktop entry that offers this program when a camera or memory card with pictures is attached.

#include "browser/windows/AutoPlay.h"

#include "platform/DesktopEntry.h"
#include "platform/ProgramIcon.h"

namespace quiv {

QString autoPlayFileId()
{
    return QStringLiteral("quivview-autoplay.desktop");
}

void installAutoPlayEntry(const QString& programFile)
{
    DesktopEntry entry;
    entry.set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.set(QStringLiteral("Name"), QStringLiteral("Quiv Viewer"));
    entry.set(QStringLiteral("Comment"), QStringLiteral("Copy pictures to my computer"));
    entry.set(QStringLiteral("Exec"), desktopExecArgument(programFile) + QStringLiteral(" --cam=%f"));
    entry.set(QStringLiteral("Icon"), programIconName());
    entry.set(QStringLiteral("Terminal"), QStringLiteral("false"));
    entry.set(QStringLiteral("NoDisplay"), QStringLiteral("true"));
    entry.set(QStringLiteral("MimeType"), QStringLiteral("x-content/image-dcf;"));
    writeDesktopEntry(autoPlayFileId(), entry);
}

bool removeAutoPlayEntry()
{
    return removeDesktopEntry(autoPlayFileId());
}

} // namespace quiv
