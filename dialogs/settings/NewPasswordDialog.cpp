// The new-password window NewPasswordDialog, which sets the start-up password.
#include "dialogs/settings/NewPasswordDialog.h"

#include "browser/mainwindow/Settings.h"
#include "browser/mainwindow/StartupPassword.h"
#include "dialogs/widgets/OkCancelButtons.h"
#include "foundation/core/AppCaption.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quiv {

namespace {

// The window leads the user through two password boxes and stores a verifier made from the text,
// not the text itself. Typing in the first box enables the second, and typing in the second
// enables OK, which calls storePassword. That method checks the two texts and either sends the
// user back to the boxes, stores the new verifier and accepts, or gives up and rejects.
QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    // Both boxes have the same limit, so an over-long password pasted into each is cut to the same
    // 15 characters and still matches.
    edit->setMaxLength(NewPasswordDialog::kLongestPassword);
    return edit;
}

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

} // namespace

NewPasswordDialog::NewPasswordDialog(Settings& settings, QWidget* parent, VerifierMaker makeVerifier)
    : QDialog(parent), settings_(settings), makeVerifier_(std::move(makeVerifier))
{
    // Calling an empty std::function would throw, so the default is put in place before any button
    // can reach storePassword.
    if (!makeVerifier_)
        makeVerifier_ = [](const QString& password) { return makePasswordVerifier(password); };
    setObjectName(QStringLiteral("NewPasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    pwedit1_ = passwordEdit(this, "pwedit1");
    pwEdit2_ = passwordEdit(this, "pwEdit2");
    pwEdit2_->setEnabled(false);
    form->addRow(QStringLiteral("Enter password:"), pwedit1_);
    form->addRow(QStringLiteral("Re-enter password:"), pwEdit2_);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const OkCancelButtons okCancel = addOkCancelButtons(buttons, this);
    OKbtn_ = okCancel.ok;
    OKbtn_->setObjectName(QStringLiteral("OKbtn"));
    OKbtn_->setEnabled(false);
    outer->addLayout(buttons);
    // textEdited reports only the user's typing, not clear() or setText(). With textChanged, the
    // clearing in storePassword would count as input.
    connect(pwedit1_, &QLineEdit::textEdited, this, [this] { pwEdit2_->setEnabled(true); });
    connect(pwEdit2_, &QLineEdit::textEdited, this, [this] { OKbtn_->setEnabled(true); });
    connect(OKbtn_, &QPushButton::clicked, this, &NewPasswordDialog::storePassword);
    connect(okCancel.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NewPasswordDialog::storePassword()
{
    const QString first = pwedit1_->text();
    // Compared before the test for empty text, so one filled and one empty box count as a
    // mismatch.
    if (first != pwEdit2_->text()) {
        warn(QStringLiteral("Passwords do not match, please re-enter"));
        // Back to the opening state: both boxes empty, with the second box and OK disabled until
        // the user types again.
        pwedit1_->clear();
        pwEdit2_->clear();
        pwEdit2_->setEnabled(false);
        OKbtn_->setEnabled(false);
        return;
    }
    // Reached when both boxes were typed in and then emptied, as OK stays enabled after deleting.
    // The second box remains usable, and typing there enables OK again.
    if (first.isEmpty()) {
        warn(QStringLiteral("Please enter your password into both input boxes"));
        OKbtn_->setEnabled(false);
        return;
    }
    const QString verifier = makeVerifier_(first);
    // Tested before anything is stored, so a verifier that does not count as a set password cannot
    // replace the present one.
    if (!isStartupPasswordSet(verifier)) {
        QApplication::beep();
        warn(QStringLiteral("Error encountered while setting new password!"));
        reject();
        return;
    }
    settings_.setText(Setting::TwainHandle, verifier);
    accept();
}

} // namespace quiv
