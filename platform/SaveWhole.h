#pragma once

#include <QByteArray>
#include <QString>

namespace quiv {

// Writes the bytes to a temporary file beside the target and puts it in the
// target's place only once every byte is written and flushed; on any failure
// the old file stays as it was. True when the file was replaced.
bool saveWhole(const QString& path, const QByteArray& bytes);

} // namespace quiv
