// The input box form InputDialog and askForText, through which the program asks for a line of text.
#include "dialogs/widgets/InputDialog.h"

#include "dialogs/files/FileInfoDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quiv {

namespace {

// Returns a reference to the one slot that askForText reads and installInputAnswers fills. The
// slot is empty until something is installed, and being a local static it is built on first use,
// so start-up order does not matter.
std::unique_ptr<InputAnswers>& installedAnswers()
{
    static std::unique_ptr<InputAnswers> answers;
    return answers;
}

} // namespace

// Builds the controls for both question styles at once. The password, memo and check box controls
// start hidden, so an untouched form shows just the message and the single-line box. The window
// flags ask for a title bar without the usual extra buttons.
InputDialog::InputDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dlgInput"));
    setWindowTitle(QStringLiteral("Input Dialog"));
    resize(328, 175);
    auto* outer = new QVBoxLayout(this);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(bevel);

    imgpassword_ = new QLabel(bevel);
    imgpassword_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    imgpassword_->hide();
    lblpassword_ = new QLabel(QStringLiteral("Please enter your password:"), bevel);
    QFont bold = lblpassword_->font();
    bold.setBold(true);
    bold.setPointSize(10);
    lblpassword_->setFont(bold);
    lblpassword_->hide();
    lblmessage_ = new QLabel(bevel);
    lblmessage_->setWordWrap(true);
    edtvalue_ = new QLineEdit(bevel);
    txtDescription_ = new QPlainTextEdit(bevel);
    txtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription_->hide();
    limitDescriptionLength(*txtDescription_);
    ChkCheckBox_ = new QCheckBox(bevel);
    ChkCheckBox_->hide();
    // The list order is the order from top to bottom. Hidden controls take no room in the layout,
    // so the line edit and the memo can share the form with one of them showing.
    for (QWidget* control : std::initializer_list<QWidget*>{imgpassword_, lblpassword_, lblmessage_, edtvalue_,
                                                            txtDescription_, ChkCheckBox_})
        inner->addWidget(control);
    inner->addStretch();
    outer->addWidget(bevel, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

// An empty slot and an empty optional both end in cancelText. An empty text confirmed with OK is
// still an answer and comes back as empty text, not as cancelText.
QString askForText(const QString& caption, const QString& prompt, const QString& initialText,
                       const QString& cancelText, int maxLength, InputStyle style)
{
    if (!installedAnswers())
        return cancelText;
    const std::optional<QString> answer =
        installedAnswers()->ask({caption, prompt, initialText, maxLength, style});
    return answer ? *answer : cancelText;
}

void installInputAnswers(std::unique_ptr<InputAnswers> replacement)
{
    installedAnswers() = std::move(replacement);
}

// Fills a fresh form over the active window, runs it modally and reads the box that was in use.
// The controls must be set up before exec, which returns only when the user has finished.
std::optional<QString> InputDialogAnswers::ask(const InputRequest& request)
{
    InputDialog form(QApplication::activeWindow());
    form.setWindowTitle(request.caption);
    form.messageLabel()->setText(request.prompt);
    if (request.style == InputStyle::Password) {
        form.passwordIcon()->show();
        form.passwordLabel()->show();
        form.valueEdit()->setEchoMode(QLineEdit::Password);
    }
    const bool severalLines = request.maxLength == -1;
    if (severalLines) {
        form.valueEdit()->hide();
        form.txtDescription()->show();
        form.txtDescription()->setPlainText(request.initialText);
        form.txtDescription()->selectAll();
        form.txtDescription()->setFocus();
    } else {
        // A limit of 0 must not reach setMaxLength, which would then allow no character at all.
        // The limit is set before the text, so a longer initial text is cut to it.
        if (request.maxLength > 0)
            form.valueEdit()->setMaxLength(request.maxLength);
        form.valueEdit()->setText(request.initialText);
        form.valueEdit()->selectAll();
        form.valueEdit()->setFocus();
    }
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return severalLines ? readMemoAsCommaText(*form.txtDescription()) : form.valueEdit()->text();
}

std::optional<QString> ScriptedInputAnswers::ask(const InputRequest& request)
{
    // The request is recorded before the queue is looked at, so a question that finds no answer
    // still shows up in asked().
    asked_.push_back(request);
    if (answers_.empty())
        return std::nullopt;
    // A queued empty optional plays a Cancel at that point, after which later answers still follow
    // in order.
    std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    return answer;
}

ScopedScriptedInput::ScopedScriptedInput()
{
    auto script = std::make_unique<ScriptedInputAnswers>();
    // The plain pointer is taken before the move, because the slot owns the object afterwards.
    // script() is valid only while this object stays installed.
    script_ = script.get();
    installInputAnswers(std::move(script));
}

ScopedScriptedInput::~ScopedScriptedInput()
{
    // Destroys the script and leaves the slot empty, so later questions give their cancelText
    // until something else is installed.
    installInputAnswers(nullptr);
}

} // namespace quiv
