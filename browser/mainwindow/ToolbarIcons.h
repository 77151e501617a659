// The pictures of the toolbar buttons: the desktop's icon theme first, the
// viewer's own pictures where the theme has none.
#pragma once

#include <QIcon>

namespace quiv {

// The icon of a freedesktop icon name. Empty when neither the theme nor our
// own pictures can be drawn (no SVG support), so the button shows its text.
QIcon toolbarIcon(const char* name);

} // namespace quiv
