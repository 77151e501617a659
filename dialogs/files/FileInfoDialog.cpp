// The "Image Information" dialog FileInfoDialog and the description memo's comma-text routines.
#include "dialogs/files/FileInfoDialog.h"

#include "browser/listing/PathShortening.h"
#include "dialogs/files/DescriptionStore.h"
#include "dialogs/widgets/OkCancelButtons.h"
#include "dialogs/editing/SizeText.h"
#include "foundation/text/CommaText.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

namespace quiv {
namespace {

// Builds a dialog of facts about one picture file and saves its edited description. The
// constructor only creates the controls; the first show event runs fillFileFacts, which reads the
// file and the store. From then on each edit of the memo ticks a hidden check box, and OK writes
// to the store only if that box is ticked. The memo routines turn comma text into lines and back
// so that a description, including an empty last line, survives the round trip. One flag outlives
// the dialog and steers the focus of the next one.
constexpr int kPathLabelWidth = 260;

// Set by an OK that saved a changed description, so that the next opening
// goes straight back to the description.
bool lastOkSavedDescription = false;

} // namespace

// The trim changes the text itself, so the handler runs again from inside setPlainText; that inner
// call finds 255 characters and stops. Pasting 300 characters into an empty memo thus leaves the
// first 255. The memo is also the connection's context object, so the connection ends with it and
// the captured reference is not used afterwards.
void limitDescriptionLength(QPlainTextEdit& memo)
{
    QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo] {
        const QString text = memo.toPlainText();
        if (text.size() > kDescriptionLimit)
            memo.setPlainText(text.left(kDescriptionLimit));
    });
}

// The lines "a" and "" join to "a\n", which alone would read back as the single line "a". The
// extra break makes it "a\n\n", and readMemoAsCommaText returns both lines.
void fillMemoFromCommaText(QPlainTextEdit& memo, const QString& commaText)
{
    memo.clear();
    const QStringList lines = fromCommaText(commaText);
    QString text = lines.join(u'\n');
    // An empty last line shows as a line break of its own, which reading
    // keeps apart from the break that merely closes the line before it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    memo.setPlainText(text);
}

// Must stay the exact reverse of fillMemoFromCommaText: one closing break is dropped, no more.
// "a\n" gives one line, "a\n\n" gives "a" and an empty line.
QString readMemoAsCommaText(const QPlainTextEdit& memo)
{
    QString text = memo.toPlainText();
    if (text.isEmpty())
        return {};
    // A line break at the very end closes the last line; it starts no new one.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return toCommaText(text.split(u'\n'));
}

// The store is kept by reference and is used again on show and on OK, so it must outlive the
// dialog.
FileInfoDialog::FileInfoDialog(const QString& file, const DescriptionStore& store, QWidget* parent)
    : QDialog(parent), file_(file), store_(store)
{
    createControls();
}

void FileInfoDialog::createControls()
{
    setObjectName(QStringLiteral("dlgFileInfo"));
    setWindowTitle(QStringLiteral("Image Information"));
    auto* layout = new QVBoxLayout(this);
    auto* facts = new QGridLayout;
    // Adds one caption and value pair below the rows already there. The value label goes into the
    // member passed by reference, while the caption label is returned for the one caller that
    // keeps it.
    const auto row = [&](const QString& caption, QLabel*& value, const char* name, const QString& initial = {}) {
        auto* label = new QLabel(caption, this);
        value = new QLabel(initial, this);
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int at = facts->rowCount();
        facts->addWidget(label, at, 0, Qt::AlignLeft | Qt::AlignTop);
        facts->addWidget(value, at, 1);
        return label;
    };
    row(QStringLiteral("Image:"), lblfile_, "lblfile");
    lblpathname_ = row(QStringLiteral("Path:"), lblpath_, "lblpath");
    lblpathname_->setObjectName(QStringLiteral("lblpathname"));
    lblpath_->setFixedWidth(kPathLabelWidth);
    row(QStringLiteral("File Size:"), lblfsize_, "lblfsize");
    row(QStringLiteral("Type:"), Label2_, "Label2");
    row(QStringLiteral("Options:"), Label4_, "Label4");
    row(QStringLiteral("Dimensions:"), Label5_, "Label5");
    row(QStringLiteral("No. of Colors:"), Label7_, "Label7");
    row(QStringLiteral("No. of Images:"), Label19_, "Label19");
    row(QStringLiteral("Creation Date:"), lblCreateDate_, "lblCreateDate", QStringLiteral("Unknown"));
    row(QStringLiteral("Modified Date:"), lblModDate_, "lblModDate", QStringLiteral("Unknown"));
    facts->setColumnStretch(1, 1);
    layout->addLayout(facts);

    layout->addWidget(new QLabel(QStringLiteral("Description:"), this));
    txtDescription_ = new QPlainTextEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->setToolTip(
        QStringLiteral("This is the description for the current image.  Text that you enter here is displayed when "
                       "hovering the mouse over the image and can be used to locate files with 'Find'"));
    txtDescription_->setFixedHeight(80);
    txtDescription_->setTabChangesFocus(true);
    limitDescriptionLength(*txtDescription_);
    layout->addWidget(txtDescription_);
    // This box is in no layout and stays hidden: it serves as the "description was edited" flag
    // that saveDescriptionAndClose tests.
    chkdescrchanged_ = new QCheckBox(this);
    chkdescrchanged_->setObjectName(QStringLiteral("chkdescrchanged"));
    chkdescrchanged_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const OkCancelButtons okCancel = addOkCancelButtons(buttons, this);
    btnok_ = okCancel.ok;
    btncancel_ = okCancel.cancel;
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setEnabled(false);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    connect(txtDescription_, &QPlainTextEdit::textChanged, this, &FileInfoDialog::markDescriptionChanged);
    connect(btnok_, &QPushButton::clicked, this, &FileInfoDialog::saveDescriptionAndClose);
    connect(btncancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog can get further show events, for instance after being hidden. Filling again then would
// overwrite what the user has typed, so it happens once.
void FileInfoDialog::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        fillFileFacts();
    }
    QDialog::showEvent(event);
}

void FileInfoDialog::fillFileFacts()
{
    showFileDetails();
    showImageInfo();
    if (!store_.path().isEmpty()) {
        // With the memo's signals blocked, loading does not count as an edit. The length limit
        // does not run either, so a stored text above 255 characters is shown whole until the
        // first edit trims it.
        const QSignalBlocker quiet(txtDescription_);
        fillMemoFromCommaText(*txtDescription_, store_.commaText(file_));
    }
    // Needed when this method is called again after edits: the memo now holds the stored text, so
    // the old mark no longer applies.
    chkdescrchanged_->setChecked(false);
    if (lastOkSavedDescription || descriptionFocus_)
        txtDescription_->setFocus();
    else
        btnok_->setFocus();
    // Used up here, so a saved description steers the focus of one opening only.
    lastOkSavedDescription = false;
}

void FileInfoDialog::showFileDetails()
{
    std::int64_t size = 0;
    QDateTime created;
    QDateTime modified;
    // When this returns false, both date labels keep the "Unknown" they were created with.
    if (GetFileDetails(file_, size, created, modified)) {
        lblCreateDate_->setText(DateTimeToText(created));
        lblModDate_->setText(DateTimeToText(modified));
    }
    const QFileInfo info(file_);
    const QString folder = info.absolutePath();
    lblpathname_->setText(QStringLiteral("Location: "));
    // The label's width was fixed at creation, so the path can be shortened to fit before any text
    // is set. The tooltip carries the full folder.
    lblpath_->setText(MinimizePathName(lblpath_->fontMetrics(), folder, lblpath_->width()));
    lblpath_->setToolTip(folder);
    lblfile_->setText(info.fileName());
    lblfsize_->setText(formatFileSize(size, false));
}

// Image index 0 is queried, and the labels are composed from the result: width 640 and height 480
// give "640 (w) x 480 (h)".
void FileInfoDialog::showImageInfo()
{
    ImageInfo info;
    GetImageFileInfo(file_, 0, info);
    Label2_->setText(info.FormatName + QStringLiteral(", ") + info.SubFormat);
    Label4_->setText(info.Details.isEmpty() ? QStringLiteral("None") : info.Details);
    Label5_->setText(QString::number(info.Width) + QStringLiteral(" (w) x ") + QString::number(info.Height)
                     + QStringLiteral(" (h)"));
    Label7_->setText(info.Colors + QStringLiteral(" (") + QString::number(info.BitCount)
                     + QStringLiteral(" bits/pixel)"));
    Label19_->setText(QString::number(info.ImageCount));
}

void FileInfoDialog::markDescriptionChanged()
{
    chkdescrchanged_->setChecked(true);
}

void FileInfoDialog::saveDescriptionAndClose()
{
    // Any edit counts, even one typed back to the old text. A memo that was emptied passes an
    // empty text to the store. Without an edit neither the store nor the focus flag is touched.
    if (chkdescrchanged_->isChecked()) {
        lastOkSavedDescription = true;
        store_.storeDescription(file_, readMemoAsCommaText(*txtDescription_));
    }
    accept();
}

} // namespace quiv
