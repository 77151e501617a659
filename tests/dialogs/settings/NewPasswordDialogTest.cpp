// The new-password window: both boxes must agree, and a verifier that cannot be made changes nothing and cancels.
#include "dialogs/settings/NewPasswordDialog.h"

#include "browser/mainwindow/Settings.h"
#include "browser/mainwindow/StartupPassword.h"
#include "common/AskedTexts.h"
#include "platform/Prompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Types into the dialog and clicks its buttons, then reads the outcome in three places: the state
// of the widgets, the texts the scripted prompts were asked, and the verifier stored under
// TwainHandle. The function that makes the verifier is handed to the dialog's constructor, so one
// test can pass a maker that fails. The fixture stores "0" first, which lets a test tell an
// untouched setting from a new verifier.
QString quickVerifier(const QString& password)
{
    return makePasswordVerifier(password, 10);
}

class NewPasswordDialogTest : public testing::Test {
protected:
    NewPasswordDialogTest() { settings.setText(Setting::TwainHandle, QStringLiteral("0")); }

    // Declared before the settings, so the scripted prompts are in place first and go away last.
    ScopedScriptedPrompts prompts;
    Settings settings;
};

TEST_F(NewPasswordDialogTest, TypingEnablesTheSecondBoxThenOk)
{
    NewPasswordDialog dialog(settings, nullptr, quickVerifier);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Password Dialog"));
    EXPECT_FALSE(dialog.confirmPasswordEdit()->isEnabled());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.newPasswordEdit()->echoMode(), QLineEdit::Password);
    // Twenty characters are typed and the box keeps the first fifteen, the "a" and fourteen
    // digits.
    QTest::keyClicks(dialog.newPasswordEdit(), QStringLiteral("a1234567890123456789"));
    EXPECT_EQ(dialog.newPasswordEdit()->text(), QStringLiteral("a12345678901234")) << "at most 15 characters";
    EXPECT_TRUE(dialog.confirmPasswordEdit()->isEnabled());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    QTest::keyClicks(dialog.confirmPasswordEdit(), QStringLiteral("a12345678901234"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The stored value must match the fifteen characters the box kept, not the twenty that were
    // typed.
    EXPECT_TRUE(checkPassword(QStringLiteral("a12345678901234"), settings.text(Setting::TwainHandle)));
    EXPECT_TRUE(test::askedTexts(prompts).isEmpty());
}

TEST_F(NewPasswordDialogTest, DifferentOrEmptyBoxesAreRefused)
{
    NewPasswordDialog dialog(settings, nullptr, quickVerifier);
    dialog.show();
    QTest::keyClicks(dialog.newPasswordEdit(), QStringLiteral("one"));
    QTest::keyClicks(dialog.confirmPasswordEdit(), QStringLiteral("two"));
    dialog.okButton()->click();
    EXPECT_EQ(test::askedTexts(prompts), QStringList({"Passwords do not match, please re-enter"}));
    // The refusal empties both boxes, which also takes the dialog back to its opening state:
    // second box and OK disabled.
    EXPECT_TRUE(dialog.newPasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.confirmPasswordEdit()->text().isEmpty());
    EXPECT_FALSE(dialog.confirmPasswordEdit()->isEnabled());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());

    // Called directly because OK is disabled by now, and click() does nothing on a disabled
    // button.
    dialog.storePassword();
    // The mismatch text is still first in the list, so only the newest one is compared.
    EXPECT_EQ(test::askedTexts(prompts).back(), QStringLiteral("Please enter your password into both input boxes"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(settings.text(Setting::TwainHandle), QStringLiteral("0"));
}

TEST_F(NewPasswordDialogTest, AVerifierThatCannotBeMadeKeepsTheOldOneAndCancels)
{
    // A real verifier instead of the fixture's "0", to show that an existing password survives the
    // failure.
    const QString old = quickVerifier(QStringLiteral("old"));
    settings.setText(Setting::TwainHandle, old);
    // An empty result is how the maker reports failure to the dialog.
    NewPasswordDialog dialog(settings, nullptr, [](const QString&) { return QString(); });
    dialog.show();
    QTest::keyClicks(dialog.newPasswordEdit(), QStringLiteral("new"));
    QTest::keyClicks(dialog.confirmPasswordEdit(), QStringLiteral("new"));
    dialog.okButton()->click();
    EXPECT_EQ(test::askedTexts(prompts), QStringList({"Error encountered while setting new password!"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings.text(Setting::TwainHandle), old);
}

} // namespace
} // namespace quiv
