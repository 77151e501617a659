// The AutoPlay handler: a desktop entry that offers this program when a camera or memory card with pictures is attached.
#pragma once

#include <QString>

namespace quiv {

// "quivview-autoplay.desktop", for camera media (x-content/image-dcf); it
// starts the program with the camera switch and the medium's folder.
QString autoPlayFileId();

// Writes the entry for the program; throws DesktopEntryError.
void installAutoPlayEntry(const QString& programFile);
// Removes it; false when it stays.
bool removeAutoPlayEntry();

} // namespace quiv
