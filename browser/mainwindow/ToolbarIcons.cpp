// The pictures of the toolbar buttons.

#include "browser/mainwindow/ToolbarIcons.h"

#include <QImageReader>

namespace quiv {

QIcon toolbarIcon(const char* name)
{
    const QString iconName = QLatin1String(name);
    // The format list is queried once, on the first call. Without SVG support the fallback is a
    // null icon, not an undrawable one.
    static const bool drawsSvg = QImageReader::supportedImageFormats().contains("svg");
    const QIcon own = drawsSvg ? QIcon(QStringLiteral(":/icons/%1.svg").arg(iconName)) : QIcon();
    return QIcon::fromTheme(iconName, own);
}

} // namespace quiv
