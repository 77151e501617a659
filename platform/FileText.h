// Text of data files that hold file paths, kept byte for byte.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quiv {

// File names on Linux are bytes, and not every byte string is UTF-8. Data files
// are UTF-8 text, but a path in them must come back exactly as it was: each
// byte that is not part of a valid UTF-8 sequence becomes, in memory, the lone
// low surrogate U+DC80..U+DCFF (which valid text never holds), and is written
// back as that same byte.
QString textFromFileBytes(QByteArrayView bytes);
QByteArray fileBytesFromText(QStringView text);

} // namespace quiv
