// The "Send to" shortcut: the desktop entry's text and its atomic write into the user's applications folder.
#include "dialogs/SendToShortcut.h"

#include "foundation/AppCaption.h"
#include "foundation/win95.h"
#include "platform/Prompts.h"
#include "platform/SaveWhole.h"

#include <QDir>
#include <QFileInfo>

namespace quiv {
namespace {

// The picture types the viewer reads, as the desktop names them.
const char kPictureTypes[] = "image/jpeg;image/png;image/gif;image/bmp;image/x-pcx;image/x-portable-bitmap;"
                             "image/x-portable-graymap;image/x-portable-pixmap;image/x-tga;image/tiff;"
                             "image/vnd.microsoft.icon;image/wmf;image/emf;";

// One Exec argument: in double quotes, with the characters the desktop
// unquotes escaped, then the string value's own escaping of the backslash,
// and "%" doubled so no field code is read into it.
QString quotedExecArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    return u'"' + quoted + u'"';
}

} // namespace

QByteArray sendToEntry(const QString& programFile)
{
    if (programFile.contains(u'\n') || programFile.contains(u'\r'))
        return {};
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Quiv Viewer\n"
                                        "Comment=Show the picture in Quiv Viewer\n"
                                        "Exec=%1 %f\n"
                                        "MimeType=%2\n"
                                        "NoDisplay=true\n"
                                        "Terminal=false\n")
                             .arg(quotedExecArgument(programFile), QLatin1String(kPictureTypes));
    return text.toUtf8();
}

QString sendToShortcutPath(const QString& programFile)
{
    return GetShellFolderPath(QStringLiteral("SENDTO")) + u'/' + QFileInfo(programFile).fileName()
           + QStringLiteral("-sendto.desktop");
}

bool createsendto(const QString& programFile)
{
    const QByteArray entry = sendToEntry(programFile);
    const QString path = sendToShortcutPath(programFile);
    if (!entry.isEmpty() && QDir().mkpath(QFileInfo(path).path()) && saveWhole(path, entry))
        return true;
    tell(appCaption(), QStringLiteral("Error encountered building your associations!"), PromptIcon::Error);
    return false;
}

} // namespace quiv
