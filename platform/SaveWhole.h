#pragma once

#include <QByteArray>
#include <QString>

namespace quiv {

// Writes the bytes to a temporary file beside the target and puts it in the
// target's place only once every byte is written and flushed; on any failure
// the old file stays as it was. True when the file was replaced.
bool saveWhole(const QString& path, const QByteArray& bytes);

// The same without waiting for the disk, for files that can always be made
// again (caches): the target is replaced by a renamed temporary file, so a
// reader never sees half of it while the system runs; after a system crash
// it may be short or empty, which a reader of a cache takes for a miss.
// The file is private to its owner.
bool saveRemakeable(const QString& path, const QByteArray& bytes);

} // namespace quiv
