// The uninstall start's work: every file type given back and all that this program put into the desktop taken away.
#include "browser/windows/DesktopUninstall.h"

#include "browser/windows/AutoPlay.h"
#include "dialogs/output/SendToShortcut.h"
#include "platform/DesktopEntry.h"
#include "platform/FileAssociations.h"

#include <exception>

namespace quiv {

std::optional<QString> uninstallFromDesktop(const QString& programFile)
{
    removeAutoPlayEntry();
    removeDesktopEntry(sendToFileId(programFile));
    try {
        FileAssociations(programFile).UninstallAllFormats();
        return std::nullopt;
    } catch (const std::exception&) {
        return QStringLiteral("An error was encountered whilst writing the file association information to your "
                              "registry file");
    }
}

} // namespace quiv
