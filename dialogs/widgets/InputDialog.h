// The input box form InputDialog and askForText, through which the program asks for a line of text.
#pragma once

#include <QDialog>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quiv {

// The plain input box ("Input Dialog"). Its callers show, hide and fill its
// controls; it has no logic of its own.
class InputDialog : public QDialog {
    Q_OBJECT
public:
    explicit InputDialog(QWidget* parent = nullptr);

    QLabel* messageLabel() const { return lblmessage_; }
    QLabel* passwordIcon() const { return imgpassword_; }
    QLabel* passwordLabel() const { return lblpassword_; }
    QLineEdit* valueEdit() const { return edtvalue_; }
    QPlainTextEdit* txtDescription() const { return txtDescription_; }
    QCheckBox* optionCheckBox() const { return ChkCheckBox_; }

private:
    QLabel* lblmessage_ = nullptr;
    QLabel* imgpassword_ = nullptr;
    QLabel* lblpassword_ = nullptr;
    QLineEdit* edtvalue_ = nullptr;
    QPlainTextEdit* txtDescription_ = nullptr;
    QCheckBox* ChkCheckBox_ = nullptr;
};

// How the input box looks: a plain question, or the password question with
// its label and key picture and the typed text masked.
enum class InputStyle { Plain, Password };

// One question of the input box. A maximum length of -1 asks for several
// lines; 0 means no limit.
struct InputRequest {
    QString caption;
    QString prompt;
    QString initialText;
    int maxLength = 0;
    InputStyle style = InputStyle::Plain;
};

// Asks with the input box: the text the user confirmed with OK (several
// lines as one comma text), or cancelText for any other ending.
QString askForText(const QString& caption, const QString& prompt, const QString& initialText,
                       const QString& cancelText, int maxLength, InputStyle style = InputStyle::Plain);

// Whoever answers askForText: a text for OK, nothing for Cancel. Until one
// is installed every question is cancelled; the program installs
// InputDialogAnswers, tests a ScriptedInputAnswers.
class InputAnswers {
public:
    virtual ~InputAnswers() = default;
    virtual std::optional<QString> ask(const InputRequest& request) = 0;
};
void installInputAnswers(std::unique_ptr<InputAnswers> replacement);

class InputDialogAnswers : public InputAnswers {
public:
    std::optional<QString> ask(const InputRequest& request) override;
};

// Answers from a queue and records every request; once the queue is empty
// each request is cancelled.
class ScriptedInputAnswers : public InputAnswers {
public:
    std::optional<QString> ask(const InputRequest& request) override;
    void queue(std::optional<QString> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<InputRequest>& asked() const { return asked_; }

private:
    std::deque<std::optional<QString>> answers_;
    std::vector<InputRequest> asked_;
};

// Installs a ScriptedInputAnswers while it lives.
class ScopedScriptedInput {
public:
    ScopedScriptedInput();
    ~ScopedScriptedInput();
    ScopedScriptedInput(const ScopedScriptedInput&) = delete;
    ScopedScriptedInput& operator=(const ScopedScriptedInput&) = delete;

    ScriptedInputAnswers& script() { return *script_; }

private:
    ScriptedInputAnswers* script_;
};

} // namespace quiv
