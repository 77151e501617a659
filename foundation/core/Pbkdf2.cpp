// PBKDF2 with HMAC-SHA256: a key stretched from a password and a salt.
#include "foundation/core/Pbkdf2.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace quiv {

namespace {

constexpr int kDigestLength = 32;

// One block of the derived key: U1 = HMAC(salt || block number),
// Un = HMAC(Un-1), the block being U1 xor U2 xor ... xor Uc.
QByteArray derivedBlock(QMessageAuthenticationCode& mac, const QByteArray& salt, quint32 blockNumber, int iterations)
{
    char counter[4];
    qToBigEndian(blockNumber, counter);
    mac.reset();
    mac.addData(salt);
    mac.addData(counter, sizeof counter);
    QByteArray u = mac.result();
    QByteArray block = u;
    for (int round = 1; round < iterations; ++round) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int i = 0; i < kDigestLength; ++i)
            block[i] = char(block[i] ^ u[i]);
    }
    return block;
}

} // namespace

QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength)
{
    if (iterations <= 0 || keyLength <= 0)
        return {};
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray key;
    key.reserve(keyLength + kDigestLength);
    for (quint32 blockNumber = 1; key.size() < keyLength; ++blockNumber)
        key += derivedBlock(mac, salt, blockNumber, iterations);
    key.truncate(keyLength);
    return key;
}

} // namespace quiv
