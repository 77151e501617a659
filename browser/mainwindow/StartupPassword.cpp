// The start-up password: its stored verifier, the check of an answer and the question that asks for it.
#include "browser/mainwindow/StartupPassword.h"

#include "dialogs/widgets/InputDialog.h"
#include "foundation/core/Pbkdf2.h"

#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <optional>

namespace quiv {

namespace {

// Compared exactly, case included, so text that starts with another scheme name is refused before
// its other fields are decoded.
const QString kScheme = QStringLiteral("PBKDF2-SHA256");
constexpr int kSaltWords = 4; // 16 bytes
constexpr int kKeyLength = 32;
// A verifier asking for more work than this is damaged, not stronger.
constexpr int kMostIterations = 5000000;

struct Verifier {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// Without the abort option Qt skips characters that are not base64, and a damaged field would
// decode to other bytes. An empty result is refused as well, so no verifier can carry a key of
// length zero, which would equal any other empty key.
std::optional<QByteArray> strictBase64(const QString& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

// The base64 alphabet has no '$', so a well-formed verifier splits into exactly four parts.
std::optional<Verifier> parsed(const QString& stored)
{
    const QStringList parts = stored.trimmed().split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    Verifier verifier;
    bool isNumber = false;
    verifier.iterations = parts[1].toInt(&isNumber);
    const auto salt = strictBase64(parts[2]);
    const auto key = strictBase64(parts[3]);
    // The count is checked here, before any key is derived from it, so a damaged number cannot
    // keep the program busy at start-up.
    if (!isNumber || verifier.iterations < 1 || verifier.iterations > kMostIterations || !salt || !key)
        return std::nullopt;
    verifier.salt = *salt;
    verifier.key = *key;
    return verifier;
}

// Gathers the differences of all bytes instead of stopping at the first one, so the time taken
// does not show how many leading bytes agree.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString noPasswordVerifier()
{
    return QString::number(kNoPasswordCode);
}

// The comparison is made on trimmed text, not on numbers: " 1357 " leaves the program open, while
// "01357" locks it.
bool isStartupPasswordSet(const QString& storedVerifier)
{
    const QString text = storedVerifier.trimmed();
    return !text.isEmpty() && text != QStringLiteral("0") && text != noPasswordVerifier();
}

QString makePasswordVerifier(const QString& password, int iterations)
{
    // These are the same bounds that parsed() applies, so a verifier made here is not refused
    // later because of its count. Callers must test for the empty result before storing it, since
    // an empty value reads as no password.
    if (password.isEmpty() || iterations < 1 || iterations > kMostIterations)
        return {};
    std::array<quint32, kSaltWords> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof words));
    const QByteArray key = pbkdf2HmacSha256(password.toUtf8(), salt, iterations, kKeyLength);
    if (key.size() != kKeyLength)
        return {};
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

bool checkPassword(const QString& password, const QString& storedVerifier)
{
    const std::optional<Verifier> verifier = parsed(storedVerifier);
    if (password.isEmpty() || !verifier)
        return false;
    // Salt, count and key length come from the stored verifier, so one made with another count
    // than the present default still matches.
    const QByteArray key =
        pbkdf2HmacSha256(password.toUtf8(), verifier->salt, verifier->iterations, int(verifier->key.size()));
    return sameBytes(key, verifier->key);
}

QString askPasswordOnce()
{
    return askForText(QStringLiteral("Password Dialog"), QString(), QString(), QString(), 0,
                          InputStyle::Password);
}

} // namespace quiv
