// The start-up password's verifier: salted, stretched, never read as "no password", and failing closed.
#include "browser/mainwindow/StartupPassword.h"

#include "dialogs/widgets/InputDialog.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Tests that do not check the default stretch pass this count; checkPassword takes no count
// because the verifier carries its own.
constexpr int kQuickIterations = 1000;

TEST(StartupPasswordVerifierTest, TheRightPasswordMatchesAndNoOtherDoes)
{
    const QString verifier = makePasswordVerifier(QStringLiteral("secret"), kQuickIterations);
    EXPECT_TRUE(isStartupPasswordSet(verifier));
    EXPECT_TRUE(checkPassword(QStringLiteral("secret"), verifier));
    // These differ from the real password by case, a trailing space, a missing letter, being empty
    // and being doubled, so a check that trimmed, folded case or accepted a prefix would fail
    // here.
    for (const char* wrong : {"Secret", "secret ", "secre", "", "secretsecret"})
        EXPECT_FALSE(checkPassword(QString::fromLatin1(wrong), verifier)) << wrong;
}

TEST(StartupPasswordVerifierTest, EachVerifierHasItsOwnSaltAndTheDefaultStretch)
{
    const QString first = makePasswordVerifier(QStringLiteral("same"));
    const QString second = makePasswordVerifier(QStringLiteral("same"));
    // The salt makes two verifiers of one password differ, so verifiers cannot be compared as
    // text; checkPassword has to derive again with the stored salt.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("PBKDF2-SHA256$%1$").arg(kPasswordIterations))) << first.toStdString();
    EXPECT_TRUE(checkPassword(QStringLiteral("same"), second));
    EXPECT_FALSE(first.contains(QStringLiteral("same")));
}

// Passwords that the old numeric code mixed up (same length, same weighted
// sum) and passwords too long for it all get verifiers of their own.
TEST(StartupPasswordVerifierTest, EveryPasswordHasAVerifierThatLocks)
{
    for (const char* password : {"a", "ab", "ba", "123456789012345", "a much longer password than fifteen"}) {
        const QString verifier = makePasswordVerifier(QString::fromLatin1(password), kQuickIterations);
        EXPECT_TRUE(isStartupPasswordSet(verifier)) << password;
        EXPECT_TRUE(checkPassword(QString::fromLatin1(password), verifier)) << password;
    }
    EXPECT_FALSE(checkPassword(QStringLiteral("ba"), makePasswordVerifier(QStringLiteral("ab"), kQuickIterations)));
    // An empty password gives an empty string, which is neither a verifier nor the
    // noPasswordVerifier() value.
    EXPECT_TRUE(makePasswordVerifier(QString()).isEmpty());
    // Text outside Latin-1 must reach the derivation unharmed; a lossy conversion would make
    // different passwords equal.
    EXPECT_TRUE(checkPassword(QStringLiteral("pässwörd ✓"), makePasswordVerifier(QStringLiteral("pässwörd ✓"), 10)));
}

// "password" / "salt" / 4096 is a published PBKDF2-HMAC-SHA256 vector.
TEST(StartupPasswordVerifierTest, AVerifierIsReadFromItsStoredForm)
{
    // The stored form is four fields joined by '$': scheme, count, Base64 salt, Base64 derived
    // key. A fixed value catches a change that makes and checks verifiers consistently yet can no
    // longer read those already stored.
    const QString known = QStringLiteral("PBKDF2-SHA256$4096$") + QString::fromLatin1(QByteArray("salt").toBase64())
                          + u'$'
                          + QString::fromLatin1(
                              QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a")
                                  .toBase64());
    EXPECT_TRUE(checkPassword(QStringLiteral("password"), known));
    EXPECT_FALSE(checkPassword(QStringLiteral("Password"), known));
}

TEST(StartupPasswordVerifierTest, AVerifierThatCannotBeReadOpensNothingButStillLocks)
{
    const QString good = makePasswordVerifier(QStringLiteral("secret"), kQuickIterations);
    // Base64 never contains '$', so the split gives exactly four parts, which the indexes 0 to 3
    // below rely on.
    const QStringList parts = good.split(u'$');
    // Each entry spoils one thing: the form, the scheme, the number of fields, the count, the salt
    // or the key. An empty key matters because a comparison over only the stored length would
    // match everything. The last entry keeps the key's length and changes its first four
    // characters, so only comparing the key itself can refuse it.
    const QString damaged[] = {
        QStringLiteral("5123"),
        QStringLiteral("not a number"),
        QStringLiteral("PBKDF2-SHA1$") + parts.mid(1).join(u'$'),
        parts.mid(0, 3).join(u'$'),
        good + QStringLiteral("$extra"),
        QStringList{parts[0], QStringLiteral("0"), parts[2], parts[3]}.join(u'$'),
        QStringList{parts[0], QStringLiteral("-5"), parts[2], parts[3]}.join(u'$'),
        QStringList{parts[0], QStringLiteral("999999999"), parts[2], parts[3]}.join(u'$'),
        QStringList{parts[0], QStringLiteral("1000x"), parts[2], parts[3]}.join(u'$'),
        QStringList{parts[0], parts[1], QStringLiteral("!!not base64!!"), parts[3]}.join(u'$'),
        QStringList{parts[0], parts[1], parts[2], QString()}.join(u'$'),
        QStringList{parts[0], parts[1], parts[2], QStringLiteral("AAAA") + parts[3].mid(4)}.join(u'$'),
    };
    for (const QString& verifier : damaged) {
        EXPECT_TRUE(isStartupPasswordSet(verifier)) << verifier.toStdString();
        // "secret" opens the undamaged verifier, so each refusal comes from the damage alone.
        EXPECT_FALSE(checkPassword(QStringLiteral("secret"), verifier)) << verifier.toStdString();
    }
}

TEST(StartupPasswordVerifierTest, NoPasswordIsTheStoredNoPasswordValue)
{
    // The literal pins the stored value: if it changed, settings already holding 1357 would count
    // as locked, as "5123" does above.
    EXPECT_EQ(noPasswordVerifier(), QStringLiteral("1357"));
    EXPECT_FALSE(isStartupPasswordSet(noPasswordVerifier()));
    // checkPassword refuses even when no password is set, so callers must ask isStartupPasswordSet
    // first.
    EXPECT_FALSE(checkPassword(QStringLiteral("1357"), noPasswordVerifier()));
    EXPECT_FALSE(checkPassword(QStringLiteral("0"), QStringLiteral("0")));
}

TEST(StartupPasswordQuestionTest, AsksOnceWithTheMaskedPasswordBox)
{
    ScopedScriptedInput input;
    input.script().queue(QStringLiteral("typed"));
    // A box that returns no value yields an empty string, so the caller cannot tell it from an
    // empty entry.
    input.script().queue(std::nullopt);
    EXPECT_EQ(askPasswordOnce(), QStringLiteral("typed"));
    EXPECT_EQ(askPasswordOnce(), QString());
    // Two calls make two questions, so an unanswered box is not asked again; the assertion also
    // guards the indexing below.
    ASSERT_EQ(input.script().asked().size(), 2u);
    EXPECT_EQ(input.script().asked()[0].caption, QStringLiteral("Password Dialog"));
    EXPECT_EQ(input.script().asked()[0].style, InputStyle::Password);
}

} // namespace
} // namespace quiv
