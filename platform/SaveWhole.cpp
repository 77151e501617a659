#include "platform/SaveWhole.h"

#include <QSaveFile>

namespace quiv {

// commit() alone can report success after a short write, so the write and
// the flush are checked first.
bool saveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

} // namespace quiv
