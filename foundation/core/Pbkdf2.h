// PBKDF2 with HMAC-SHA256: a key stretched from a password and a salt.
#pragma once

#include <QByteArray>

namespace quiv {

// The first `keyLength` bytes of PBKDF2-HMAC-SHA256 (password, salt,
// iterations). Empty when iterations or keyLength is not positive.
QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength);

} // namespace quiv
