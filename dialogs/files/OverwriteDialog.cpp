// The overwrite prompt: the file about to be replaced beside the one replacing it, and the five answers.
#include "dialogs/files/OverwriteDialog.h"

#include "browser/listing/PathHelpers.h"
#include "browser/listing/PathShortening.h"
#include "browser/mainwindow/Settings.h"
#include "dialogs/widgets/BoldLabel.h"
#include "dialogs/editing/SizeText.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/view/ImageView.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace quiv {

namespace {

// Settles what happens when an incoming file would take a path that is already in use.
// promptOverwrite passes the question to the one OverwriteQuestions object installed for the whole
// program, which is either the dialog or a script of queued answers. The dialog fills its controls
// when first shown and lets the user accept the target as it stands or type a free name in the
// same folder. Its buttons leave their mark in the dialog result, allPressed_ and chosenTarget_,
// and decision() combines these three into one OverwriteDecision. No file is replaced here; the
// decision is only returned.
constexpr int kSkipResult = 3; // the modal result No of the "Skip" button
const QSize kPreviewSize(112, 84);
constexpr int kTextColumnWidth = 300;
const QString kCaption = QStringLiteral("Overwrite Confirmation");

// The holder is a function-local static, so it is built on first use and starts out empty. It is
// returned by reference because installOverwriteQuestions assigns to the same pointer that
// promptOverwrite reads.
std::unique_ptr<OverwriteQuestions>& installedQuestions()
{
    static std::unique_ptr<OverwriteQuestions> questions;
    return questions;
}

bool entryExists(const QString& path)
{
    return nameTaken(path);
}

// Shows a file in a preview; a file that cannot be read leaves it empty
// (the view empties itself before it raises), without a message.
void loadPreview(ImageView& preview, const QString& file)
{
    try {
        preview.LoadFromFile(file);
    } catch (const std::exception&) {
    }
}

// The fixed width keeps a long path from stretching the form, whose size follows its layout.
QLabel* fixedWidthLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedWidth(kTextColumnWidth);
    return label;
}

} // namespace

// ---- Who answers ----------------------------------------------------------------

OverwriteDecision promptOverwrite(const QString& target, const QString& source, Settings& settings)
{
    if (!installedQuestions())
        return {OverwriteAnswer::Cancel, target};
    return installedQuestions()->ask(target, source, settings);
}

// Takes ownership and destroys the object installed before, so a raw pointer to that one dangles
// from here on. Passing null empties the holder, and questions are answered Cancel again.
void installOverwriteQuestions(std::unique_ptr<OverwriteQuestions> replacement)
{
    installedQuestions() = std::move(replacement);
}

// exec() blocks until the form closes, and the decision is copied out before the form on the stack
// is destroyed. With no active window the parent is null and the form stands alone.
OverwriteDecision OverwriteDialogQuestions::ask(const QString& target, const QString& source, Settings& settings)
{
    OverwriteDialog form(target, source, settings, QApplication::activeWindow());
    form.exec();
    return form.decision();
}

OverwriteDecision ScriptedOverwriteQuestions::ask(const QString& target, const QString& source, Settings&)
{
    // Recorded before the queue is looked at, so a question that finds no queued answer still
    // shows up in asked().
    asked_.push_back({target, source});
    if (answers_.empty())
        return {OverwriteAnswer::Cancel, target};
    OverwriteDecision decision = answers_.front();
    answers_.pop_front();
    // queue() leaves the path empty unless one is given, so for every answer but Renamed the
    // target asked about is filled in here, as OverwriteDecision promises.
    if (decision.answer != OverwriteAnswer::Renamed)
        decision.target = target;
    return decision;
}

void ScriptedOverwriteQuestions::queue(OverwriteAnswer answer, const QString& renamedTarget)
{
    answers_.push_back({answer, renamedTarget});
}

ScopedScriptedOverwrite::ScopedScriptedOverwrite()
{
    auto script = std::make_unique<ScriptedOverwriteQuestions>();
    // The raw pointer has to be taken before the move, which leaves the local unique_ptr null. The
    // installed holder owns the script; script_ only refers to it.
    script_ = script.get();
    installOverwriteQuestions(std::move(script));
}

// Destroys the script and leaves nobody installed; whatever was installed before the constructor
// ran does not come back.
ScopedScriptedOverwrite::~ScopedScriptedOverwrite()
{
    installOverwriteQuestions(nullptr);
}

// ---- The form ---------------------------------------------------------------------

OverwriteDialog::OverwriteDialog(const QString& target, const QString& source, Settings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , target_(target)
    , source_(source)
    , chosenTarget_(target)
    , settings_(settings)
{
    createControls();
}

ImageView* OverwriteDialog::addPreview(const char* name)
{
    auto* preview = new ImageView(this);
    preview->setObjectName(QLatin1String(name));
    preview->setFixedSize(kPreviewSize);
    preview->SetStretch(sShrinkKAR);
    preview->SetCenter(true);
    preview->SetActionMode(amNone);
    preview->SetBackGroundColor(255);
    return preview;
}

void OverwriteDialog::createControls()
{
    setObjectName(QStringLiteral("frmOverwrite"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);

    // Builds one heading, preview and three fact labels. The pointers come in by reference, so the
    // lambda sets the members themselves and both rows share one layout.
    const auto addFileRow = [&](const QString& heading, ImageView*& preview, const char* previewName,
                                QLabel*& nameLabel, QLabel*& dataLabel, QLabel*& dateLabel) {
        layout->addWidget(boldLabel(heading, this));
        auto* row = new QHBoxLayout;
        preview = addPreview(previewName);
        row->addWidget(preview);
        auto* facts = new QVBoxLayout;
        nameLabel = fixedWidthLabel(this);
        dataLabel = fixedWidthLabel(this);
        dateLabel = fixedWidthLabel(this);
        facts->addWidget(nameLabel);
        facts->addWidget(dataLabel);
        facts->addWidget(dateLabel);
        facts->addStretch();
        row->addLayout(facts);
        layout->addLayout(row);
    };
    // The member names run against intuition: the "new" controls show target_, the file that would
    // be replaced, and the "old" ones below show source_, the incoming file. fillQuestion and
    // applyPreviewChoice depend on this pairing.
    addFileRow(QStringLiteral("Are you sure you want to replace the file:"), PGnewimage_, "PGnewimage",
               lblnewname_, lblnewdata_, lblnewdate_);
    addFileRow(QStringLiteral("With the file:"), PGoldimage_, "PGoldimage", lbloldname_, lblolddata_,
               lblolddate_);

    auto* renameRow = new QHBoxLayout;
    chkrename_ = new QCheckBox(QStringLiteral("Rename the file to.."), this);
    edtnewname_ = new QLineEdit(this);
    edtnewext_ = new QLineEdit(this);
    edtnewext_->setFixedWidth(60);
    renameRow->addWidget(chkrename_);
    renameRow->addWidget(edtnewname_, 1);
    renameRow->addWidget(new QLabel(QStringLiteral("."), this));
    renameRow->addWidget(edtnewext_);
    layout->addLayout(renameRow);

    auto* buttons = new QHBoxLayout;
    btnok_ = new QPushButton(QStringLiteral("OK"), this);
    btnok_->setDefault(true);
    btnall_ = new QPushButton(QStringLiteral("All"), this);
    btnSkip_ = new QPushButton(QStringLiteral("Skip"), this);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    for (QPushButton* button : {btnok_, btnall_, btnSkip_, btnCancel_})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    chkshowpreview_ = new QCheckBox(QStringLiteral("Show preview of images"), this);
    layout->addWidget(chkshowpreview_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    edtnewname_->installEventFilter(this);
    // toggled also fires when code changes the box, so the tick set by chooseRename disables "All"
    // as well. The preview box uses clicked, which setChecked does not emit; fillQuestion
    // therefore calls applyPreviewChoice itself.
    connect(chkrename_, &QCheckBox::toggled, this, &OverwriteDialog::updateAllButton);
    connect(chkshowpreview_, &QCheckBox::clicked, this, &OverwriteDialog::applyPreviewChoice);
    connect(btnok_, &QPushButton::clicked, this, &OverwriteDialog::confirmAnswer);
    connect(btnall_, &QPushButton::clicked, this, &OverwriteDialog::answerOverwriteAll);
    // Closes with a result of its own, apart from Rejected (0) and Accepted (1), so that
    // decision() can tell Skip from Cancel and OK.
    connect(btnSkip_, &QPushButton::clicked, this, [this] { done(kSkipResult); });
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void OverwriteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can deliver further show events, for instance after the window was minimized. Filling
    // only once keeps them from wiping out a name the user has already typed.
    if (!shownOnce_) {
        shownOnce_ = true;
        fillQuestion();
    }
}

// Entering the name box ticks the rename box, so the user need not do both. The event is still
// passed on, and the edit handles its focus as usual.
bool OverwriteDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtnewname_ && event->type() == QEvent::FocusIn)
        chooseRename();
    return QDialog::eventFilter(watched, event);
}

// A source that is only a file name (a save from memory) has no facts to show.
bool OverwriteDialog::sourceIsFile() const
{
    // The slash is tested first, so a bare name such as "photo.jpg" is never looked up as a
    // relative path, which could hit an unrelated file in the working directory.
    return source_.startsWith(u'/') && FileExistsSafe(source_);
}

void OverwriteDialog::showFileFacts(const QString& path, QLabel* nameLabel, QLabel* dataLabel, QLabel* dateLabel,
                                  bool withFacts)
{
    nameLabel->setText(MinimizePathName(nameLabel, path, 0));
    // The label may hold a shortened path, so the tooltip carries the whole one.
    nameLabel->setToolTip(path);
    std::int64_t size = 0;
    QDateTime created;
    QDateTime modified;
    // When facts are not wanted the lookup is not even tried; that case and a failed lookup both
    // blank the two labels instead of leaving old text. The creation time is fetched but not
    // shown.
    if (withFacts && GetFileDetails(path, size, created, modified)) {
        dataLabel->setText(QStringLiteral("Size: ") + formatFileSize(size, false));
        dateLabel->setText(QStringLiteral("Date: ") + DateTimeToText(modified));
    } else {
        dataLabel->clear();
        dateLabel->clear();
    }
}

void OverwriteDialog::fillQuestion()
{
    allPressed_ = false;
    showFileFacts(source_, lbloldname_, lblolddata_, lblolddate_, sourceIsFile());
    showFileFacts(target_, lblnewname_, lblnewdata_, lblnewdate_, entryExists(target_));

    QString affix = settings_.text(Setting::RenameSuffix);
    if (affix.isEmpty())
        affix = QStringLiteral("^Copy of ");
    const QString name = ExtractJustName(target_);
    // A leading "^" marks the affix as a prefix and is dropped. For the target "photo.jpg", "^Copy
    // of " proposes "Copy of photo", while "_2" proposes "photo_2"; the extension goes into its
    // own box.
    edtnewname_->setText(affix.startsWith(u'^') ? affix.mid(1) + name : name + affix);
    edtnewext_->setText(ExtractJustExt(target_));

    chkrename_->setChecked(false);
    updateAllButton();
    chkshowpreview_->setChecked(settings_.flag(Setting::ShowPreview));
    applyPreviewChoice();
}

// A typed name can serve one file only, so "All" is ruled out while renaming. decision() also
// looks at allPressed_ before chosenTarget_ and would ignore the new name.
void OverwriteDialog::updateAllButton()
{
    btnall_->setEnabled(!chkrename_->isChecked());
}

void OverwriteDialog::chooseRename()
{
    chkrename_->setChecked(true);
}

void OverwriteDialog::applyPreviewChoice()
{
    const bool show = chkshowpreview_->isChecked();
    // Stored at once, not when the form closes, so the choice outlasts a Cancel.
    settings_.setFlag(Setting::ShowPreview, show);
    if (!show)
        return;
    if (sourceIsFile())
        loadPreview(*PGoldimage_, source_);
    if (FileExistsSafe(target_))
        loadPreview(*PGnewimage_, target_);
}

// Checks the name typed for the incoming file; true when chosenTarget_ holds
// a free path for it.
bool OverwriteDialog::acceptNewName()
{
    const QString name = edtnewname_->text();
    const QString ext = edtnewext_->text();
    if (name.isEmpty()) {
        tell(kCaption, QStringLiteral("Please enter a new file name into the space provided"), PromptIcon::Warning);
        return false;
    }
    const QString fileName = ext.isEmpty() ? name : name + u'.' + ext;
    if (!IsPlainName(fileName)) {
        tell(kCaption, PlainNameRule(), PromptIcon::Warning);
        return false;
    }
    // Case is ignored: going from "jpg" to "JPG" raises no question, going to "png" does. Anything
    // but Yes returns to the form with the typed text intact.
    if (ExtractJustExt(target_).toUpper() != ext.toUpper()
        && ask(kCaption,
               QStringLiteral("Are you sure you want to change the file extension.  This may make it unusable by "
                              "Quiv Viewer and other programs"),
               PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No)
               != PromptAnswer::Yes)
        return false;
    // The new name stays in the target's folder, not the source's: target "/pics/a.jpg" and typed
    // "b.jpg" give "/pics/b.jpg".
    const QString newPath = IncludeTrailingSlash(QFileInfo(target_).path()) + fileName;
    if (entryExists(newPath)) {
        tell(kCaption, QStringLiteral("A file already exists by the name, ") + fileName
                           + QStringLiteral(".  Please enter a new name."),
             PromptIcon::Warning);
        return false;
    }
    // Set only after every check has passed, because decision() takes a chosenTarget_ that differs
    // from target_ as a rename.
    chosenTarget_ = newPath;
    return true;
}

void OverwriteDialog::confirmAnswer()
{
    // A refused name returns without closing, so the user can correct it.
    if (chkrename_->isChecked() && !acceptNewName())
        return;
    accept();
}

void OverwriteDialog::answerOverwriteAll()
{
    allPressed_ = true;
    accept();
}

// The order of the tests matters. OK and "All" both close with Accepted, so allPressed_ separates
// them, and only then does the path tell Overwrite from Renamed. A form not yet answered has the
// result 0, which is Rejected, and so reads as Cancel.
OverwriteDecision OverwriteDialog::decision() const
{
    if (result() == QDialog::Rejected)
        return {OverwriteAnswer::Cancel, target_};
    if (result() == kSkipResult)
        return {OverwriteAnswer::Skip, target_};
    if (allPressed_)
        return {OverwriteAnswer::OverwriteAll, target_};
    if (chosenTarget_ == target_)
        return {OverwriteAnswer::Overwrite, target_};
    return {OverwriteAnswer::Renamed, chosenTarget_};
}

} // namespace quiv
