#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace quiv {

// A path shortened until it fits a width: folders are replaced from the
// front by ".../" ("/Photos/2003/img.jpg", "/.../2003/img.jpg",
// "/.../img.jpg", ".../img.jpg", "img.jpg"), measured with the given font.
QString MinimizePathName(const QFontMetrics& metrics, const QString& path, int width);
// The same for a window: its font, its width less the margin. Without a
// window the path is returned as it is.
QString MinimizePathName(const QWidget* window, const QString& path, int margin);

} // namespace quiv
