// The new-password window NewPasswordDialog, which sets the start-up password.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

namespace quiv {

class Settings;

// The password is typed twice; OK with two equal texts stores its verifier
// and closes with OK. When no verifier can be made the stored one is kept
// and the window closes with Cancel.
class NewPasswordDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLongestPassword = 15;
    using VerifierMaker = std::function<QString(const QString& password)>;

    // Without makeVerifier the program's own verifier is made (makePasswordVerifier).
    explicit NewPasswordDialog(Settings& settings, QWidget* parent = nullptr, VerifierMaker makeVerifier = {});

    void storePassword();

    QLineEdit* newPasswordEdit() const { return pwedit1_; }
    QLineEdit* confirmPasswordEdit() const { return pwEdit2_; }
    QPushButton* okButton() const { return OKbtn_; }

private:
    Settings& settings_;
    VerifierMaker makeVerifier_;
    QLineEdit* pwedit1_ = nullptr;
    QLineEdit* pwEdit2_ = nullptr;
    QPushButton* OKbtn_ = nullptr;
};

} // namespace quiv
