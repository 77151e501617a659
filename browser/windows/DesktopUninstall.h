// The uninstall start's work: every file type given back and all that this program put into the desktop taken away.
#pragma once

#include <QString>

#include <optional>

namespace quiv {

// Removes the AutoPlay handler and the "Send to" entry, gives every file type
// back to the handler it had before and removes the desktop entry, the icon
// and the favourites type. Opens no window, so it runs without a display.
// The message for the user when a part failed (the rest is still done).
std::optional<QString> uninstallFromDesktop(const QString& programFile);

} // namespace quiv
