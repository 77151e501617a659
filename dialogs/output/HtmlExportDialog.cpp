// HtmlExportDialog: the "Create Web Thumbnail Index" dialog that writes the current list as numbered HTML pages of thumbnails.

#include "dialogs/output/HtmlExportDialog.h"

#include "browser/exports/InsertionWindowProgress.h"
#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/editing/ConversionDialog.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/widgets/LinkLabel.h"
#include "dialogs/output/ThumbnailPageRenderer.h"
#include "dialogs/editing/InsertionProgressDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/text/CommaText.h"
#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "platform/FileIdentity.h"
#include "platform/Prompts.h"
#include "platform/SaveWhole.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quiv {

namespace {

// Collects the settings for a web thumbnail index, renders thumbnails of the main window's current
// list and writes the HTML pages that show them. The constructor builds the tabs before
// createControls fills in defaults, because that step dereferences their controls. OK and the web
// publishing assistant both lead to exportPages, which checks the input, copies button images
// where needed and calls ExportHTML. There pageOptions turns the widgets into plain values,
// writeThumbnails makes the pictures and writePages saves the finished pages. The widgets hold the
// settings between these steps, and a run closes the dialog only when its outcome is Done.
constexpr int kFolderMode = 3;
// This mode changes the output itself: the title names a favourites list instead of a folder, and
// no heading folder is passed on. Folder mode only affects the file name proposed at start.
constexpr int kFavouritesMode = 4;
// Serves twice: as the text first shown in the quality field, and as the fallback in exportPages
// when that field doesn't hold a number.
constexpr int kDefaultQuality = 70;

// The range is set before the value because QSpinBox clamps a value to the range in force, which
// is 0 to 99 in a new box. A value of 100 set first would end up as 99.
QSpinBox* spinBox(int minimum, int maximum, int step, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

QLineEdit* readOnlyEdit(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

// A style sheet replaces the previous one as a whole, so the border has to be given again with
// each new colour or the panel would lose its frame.
void paintPanel(QWidget* panel, const QColor& colour)
{
    panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
}

// The bytes of a file copied to the target, unless the target is the file itself.
bool copyOnto(const QString& source, const QString& target)
{
    // Counts as success, so a button image that already lies in the HTML folder isn't read and
    // written over itself.
    if (isSameFile(source, target))
        return true;
    QFile input;
    // The save is reached only when the source could be opened, so an unreadable source leaves an
    // existing target as it was.
    return openForReading(input, source) && saveWhole(target, input.readAll());
}

} // namespace

// Without a parent the dialog belongs to the main window. The window is also kept by reference, so
// it must outlive the dialog.
HtmlExportDialog::HtmlExportDialog(MainWindow& window, QWidget* parent)
    : QDialog(parent ? parent : &window), window_(window)
{
    setObjectName(QStringLiteral("dlgmakehtml"));
    setWindowTitle(QStringLiteral("Create Web Thumbnail Index"));
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(QStringLiteral("This function creates HTML thumbnail indexes for use on a web site:"), this);
    layout->addWidget(Label1);
    auto* fileRow = new QHBoxLayout;
    edtHTMLfile = readOnlyEdit(QString(), this);
    btnhtmlbrowse = new QPushButton(QStringLiteral("Browse..."), this);
    fileRow->addWidget(edtHTMLfile, 1);
    fileRow->addWidget(btnhtmlbrowse);
    layout->addLayout(fileRow);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Layout"), this);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    rdbcolumns = new QRadioButton(QStringLiteral("Thumbnails aligned in columns of five, without file descriptions"),
                                  GroupBox1);
    rdbcolumns->setChecked(true);
    rdbdescr = new QRadioButton(QStringLiteral("Thumbnails are aligned in a single column with file descriptions"),
                                GroupBox1);
    groupLayout->addWidget(rdbcolumns);
    groupLayout->addWidget(rdbdescr);
    auto* countRow = new QHBoxLayout;
    // The arrows move in fives from 5 and so stay on multiples of five, matching the five-column
    // layout. A typed number can fall between them, which is why the end of editing is connected
    // to roundThumbnailCount.
    spnthumbno = spinBox(5, 200, 5, 25, GroupBox1);
    countRow->addWidget(new QLabel(QStringLiteral("Number of thumbnails per page:"), GroupBox1));
    countRow->addWidget(spnthumbno);
    countRow->addStretch(1);
    groupLayout->addLayout(countRow);
    layout->addWidget(GroupBox1);

    chkrelativelink = new QCheckBox(QStringLiteral("Use relative links for files in the HTML folder or its sub-folders"),
                                    this);
    layout->addWidget(chkrelativelink);
    auto* linkRow = new QHBoxLayout;
    btnmore = new LinkLabel(QStringLiteral("More options..."), this);
    btnweb = new LinkLabel(QStringLiteral("Web Publishing..."), this);
    linkRow->addWidget(btnmore);
    linkRow->addStretch(1);
    linkRow->addWidget(btnweb);
    layout->addLayout(linkRow);

    pgcHTMLOptions = new QTabWidget(this);
    // The page functions create their widgets without a parent; addTab hands each page to the tab
    // widget, which then owns it.
    pgcHTMLOptions->addTab(makeCustomPage(), QStringLiteral("Custom"));
    pgcHTMLOptions->addTab(makeThumbnailsPage(), QStringLiteral("Thumbnails"));
    pgcHTMLOptions->addTab(makeColoursPage(), QStringLiteral("Colours"));
    pgcHTMLOptions->addTab(makeOtherPage(), QStringLiteral("Other"));
    // Hidden pages still hold their defaults, and pageOptions reads them whether or not the user
    // ever opens them.
    pgcHTMLOptions->hide();
    layout->addWidget(pgcHTMLOptions);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnHelp = new QPushButton(QStringLiteral("Help"), this);
    btnHelp->setEnabled(false);
    buttons->addStretch(1);
    for (QPushButton* button : {btnOK, btnCancel, btnHelp})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(btnhtmlbrowse, &QPushButton::clicked, this, &HtmlExportDialog::browseForHtmlFile);
    connect(spnthumbno, &QSpinBox::editingFinished, this, &HtmlExportDialog::roundThumbnailCount);
    connect(btnmore, &LinkLabel::clicked, this, &HtmlExportDialog::showMoreOptions);
    connect(btnweb, &LinkLabel::clicked, this, &HtmlExportDialog::configureForWeb);
    // Goes to exportPages and not to accept, so a missing file name, a cancelled run or a failure
    // leaves the dialog open with its settings intact.
    connect(btnOK, &QPushButton::clicked, this, &HtmlExportDialog::exportPages);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    createControls();
}

HtmlExportDialog::~HtmlExportDialog() = default;

QWidget* HtmlExportDialog::makeCustomPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabCustom"));
    auto* layout = new QVBoxLayout(page);
    chkCustomHeading = new QCheckBox(QStringLiteral("Use a custom heading"), page);
    edtheading = new QLineEdit(page);
    lblsize = new QLabel(QStringLiteral("Size:"), page);
    Cmbheadingsize = new QComboBox(page);
    Cmbheadingsize->addItems({QStringLiteral("H1 (Largest)"), QStringLiteral("H2"), QStringLiteral("H3"),
                              QStringLiteral("H4 (Smallest)")});
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(edtheading, 1);
    headingRow->addWidget(lblsize);
    headingRow->addWidget(Cmbheadingsize);
    layout->addWidget(chkCustomHeading);
    layout->addLayout(headingRow);

    chkaddHPLink = new QCheckBox(QStringLiteral("Add a link to your home page"), page);
    Label10 = new QLabel(QStringLiteral("Link Text:"), page);
    edthpname = new QLineEdit(QStringLiteral("Back to the Home Page"), page);
    Label11 = new QLabel(QStringLiteral("Link:"), page);
    edthplink = new QLineEdit(page);
    auto* homeForm = new QFormLayout;
    homeForm->addRow(Label10, edthpname);
    homeForm->addRow(Label11, edthplink);
    layout->addWidget(chkaddHPLink);
    layout->addLayout(homeForm);
    layout->addStretch(1);
    // Kept as a group so that enableHomeLink can switch the labels together with their fields.
    homeLinkControls_ = {Label10, edthpname, Label11, edthplink};

    // The clicked signal comes from the user only; setChecked in code doesn't send it. Code that
    // ticks one of these boxes must therefore call the matching enable method itself, as
    // configureForWeb does for the home link.
    connect(chkCustomHeading, &QCheckBox::clicked, this, &HtmlExportDialog::enableCustomHeading);
    connect(chkaddHPLink, &QCheckBox::clicked, this, &HtmlExportDialog::enableHomeLink);
    return page;
}

QWidget* HtmlExportDialog::makeThumbnailsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabThumbnails"));
    auto* layout = new QVBoxLayout(page);
    auto* sizeRow = new QHBoxLayout;
    SpnThumbW = spinBox(20, 900, 10, 100, page);
    SpnThumbH = spinBox(20, 900, 10, 100, page);
    sizeRow->addWidget(new QLabel(QStringLiteral("Maximum thumbnail size (Pixels):  Width:"), page));
    sizeRow->addWidget(SpnThumbW);
    sizeRow->addWidget(new QLabel(QStringLiteral("Height:"), page));
    sizeRow->addWidget(SpnThumbH);
    sizeRow->addStretch(1);
    layout->addLayout(sizeRow);

    auto* qualityRow = new QHBoxLayout;
    edtJpegSetting = readOnlyEdit(QString::number(kDefaultQuality), page);
    auto* btnchangejpeg = new QPushButton(QStringLiteral("Change..."), page);
    qualityRow->addWidget(new QLabel(QStringLiteral("JPEG quality:"), page));
    qualityRow->addWidget(edtJpegSetting);
    qualityRow->addWidget(btnchangejpeg);
    qualityRow->addStretch(1);
    layout->addLayout(qualityRow);

    Chksavetohtmldir = new QCheckBox(QStringLiteral("Save thumbnails to same folder as HTML files"), page);
    Chksavetohtmldir->setChecked(true);
    layout->addWidget(Chksavetohtmldir);
    auto* borderRow = new QHBoxLayout;
    spnImageborder = spinBox(0, 9, 1, 2, page);
    borderRow->addWidget(new QLabel(QStringLiteral("Thumbnail border width (Pixels):"), page));
    borderRow->addWidget(spnImageborder);
    borderRow->addStretch(1);
    layout->addLayout(borderRow);
    layout->addStretch(1);
    connect(btnchangejpeg, &QPushButton::clicked, this, &HtmlExportDialog::askThumbnailQuality);
    return page;
}

QWidget* HtmlExportDialog::makeColoursPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Tabcolours"));
    auto* form = new QFormLayout(page);
    // Each row holds the address of the member that receives its edit field, so one loop can
    // create all four fields while pageOptions still reads them by name.
    const struct {
        const char* caption;
        const char* colour;
        QLineEdit** edit;
    } colours[] = {
        {"Body Text:", "#FFFFFF", &edtbodytext},
        {"Background:", "#000000", &edtbgcolor},
        {"Links:", "#FF0000", &edtlink},
        {"Visited Links:", "#FF8080", &edtvlink},
    };
    for (const auto& colour : colours) {
        *colour.edit = readOnlyEdit(QLatin1String(colour.colour), page);
        auto* panel = new QWidget(page);
        panel->setFixedSize(ScaleForDPI(21), ScaleForDPI(21));
        paintPanel(panel, QColor(QLatin1String(colour.colour)));
        auto* change = new QPushButton(QStringLiteral("Change..."), page);
        // Taken before the field is appended below, so the size equals the index this row is about
        // to get: 0 for body text up to 3 for visited links. The lambda captures it by value.
        // Fields and panels must be appended in step, as chooseColour uses the one index for both
        // lists.
        const int which = int(colourEdits_.size());
        connect(change, &QPushButton::clicked, this, [this, which] { chooseColour(which); });
        auto* row = new QHBoxLayout;
        row->addWidget(*colour.edit);
        row->addWidget(panel);
        row->addWidget(change);
        row->addStretch(1);
        form->addRow(QLatin1String(colour.caption), row);
        colourEdits_ << *colour.edit;
        colourPanels_ << panel;
    }
    return page;
}

QWidget* HtmlExportDialog::makeOtherPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabOther"));
    auto* layout = new QVBoxLayout(page);
    chkdontshowfilenames =
        new QCheckBox(QStringLiteral("Do not show file names (only thumbnails and/or descriptions)"), page);
    Chkusecustombuttons = new QCheckBox(QStringLiteral("Use image buttons for previous/next page links"), page);
    layout->addWidget(chkdontshowfilenames);
    layout->addWidget(Chkusecustombuttons);
    auto* form = new QFormLayout;
    // The first pass builds the "Previous" row and the second the "Next" row. The flag is captured
    // by value, so each Browse button keeps its own direction after the loop has ended.
    for (const bool next : {false, true}) {
        QLineEdit* edit = new QLineEdit(page);
        auto* label = new QLabel(next ? QStringLiteral("Next:") : QStringLiteral("Previous:"), page);
        auto* browse = new QPushButton(QStringLiteral("Browse"), page);
        browse->setObjectName(next ? QStringLiteral("btnnextbrowse") : QStringLiteral("btnpreviousbrowse"));
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(browse);
        form->addRow(label, row);
        (next ? edtnextfile : edtpreviousfile) = edit;
        buttonImageControls_ << label << edit << browse;
        connect(browse, &QPushButton::clicked, this, [this, next] { browseForButtonImage(next); });
    }
    layout->addLayout(form);
    layout->addStretch(1);
    PGOpenHTMLImage = new ImageOpenDialog(this);
    PGOpenHTMLImage->setWindowTitle(QStringLiteral("Please select an image to use"));
    PGOpenHTMLImage->SetUseDefaultFilter(false);
    PGOpenHTMLImage->SetFilter(QStringLiteral("Image files|*.gif; *.jpeg; *.jpg;|GIF Files|*.gif|JPEG Files|*.jpeg; *.jpg;"));
    connect(Chkusecustombuttons, &QCheckBox::clicked, this, &HtmlExportDialog::enableButtonImages);
    return page;
}

// Sets the defaults that depend on the main window or on files present on disk, then calls the
// enable methods so the controls match their check boxes before the first click.
void HtmlExportDialog::createControls()
{
    // Index 2 is the entry "H3", and pageOptions turns it into the tag H3 by adding one.
    Cmbheadingsize->setCurrentIndex(2);
    const QString programFolder = window_.GetFolder(ProgramFolders::Program);
    for (const auto& [name, edit] : {std::pair{"htmlprev.gif", edtpreviousfile}, std::pair{"htmlnext.gif", edtnextfile}}) {
        // The name is appended without a separator, so the program folder must come back with a
        // trailing one.
        const QString button = programFolder + QLatin1String(name);
        if (QFileInfo(button).isFile())
            edit->setText(button);
    }
    // Image buttons start ticked only when both pictures were found; with just one of them the box
    // stays clear, though its path remains in the field.
    Chkusecustombuttons->setChecked(!edtpreviousfile->text().isEmpty() && !edtnextfile->text().isEmpty());
    enableCustomHeading();
    enableHomeLink();
    enableButtonImages();
    pgcHTMLOptions->setCurrentIndex(0);
    // Only folder browsing has an obvious place for the pages. In other modes the field stays
    // empty, and exportPages refuses to run until a file has been chosen.
    if (window_.browseMode() == kFolderMode && !window_.folderTreePath().isEmpty())
        edtHTMLfile->setText(IncludeTrailingSlash(window_.folderTreePath()) + QStringLiteral("index.htm"));
}

// Each channel is padded to two digits, so small values keep their place: red 255, green 128 and
// blue 5 give #FF8005. Without the zero fill the last channel would shrink to one digit and the
// colour would be malformed.
QString HtmlExportDialog::colourToHtmlHex(const QColor& colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Rounds to the nearest multiple of five using integer division. 22 becomes 24 / 5 * 5 = 20, and
// 23 becomes 25 / 5 * 5 = 25. Within the box's range of 5 to 200 the result stays in range: 6
// gives 5 and 199 gives 200.
int HtmlExportDialog::roundedThumbnailCount(int value)
{
    return value % 5 == 0 ? value : (value + 2) / 5 * 5;
}

// Setting the value doesn't send editingFinished, so this handler doesn't trigger itself.
void HtmlExportDialog::roundThumbnailCount()
{
    spnthumbno->setValue(roundedThumbnailCount(spnthumbno->value()));
}

void HtmlExportDialog::enableCustomHeading()
{
    const bool on = chkCustomHeading->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(edtheading), static_cast<QWidget*>(lblsize),
                             static_cast<QWidget*>(Cmbheadingsize)})
        control->setEnabled(on);
    // A combo box without a selection reports -1; picking the first entry gives the enabled
    // control a visible choice.
    if (on && Cmbheadingsize->currentIndex() < 0)
        Cmbheadingsize->setCurrentIndex(0);
}

void HtmlExportDialog::enableHomeLink()
{
    for (QWidget* control : homeLinkControls_)
        control->setEnabled(chkaddHPLink->isChecked());
}

void HtmlExportDialog::enableButtonImages()
{
    for (QWidget* control : buttonImageControls_)
        control->setEnabled(Chkusecustombuttons->isChecked());
}

void HtmlExportDialog::showMoreOptions()
{
    btnmore->hide();
    pgcHTMLOptions->show();
    adjustSize();
    // The extra pages make the dialog taller, so its top moves to half of the spare screen height
    // while x stays. A dialog of 1000 pixels on an available 800 would give -100, and the lower
    // bound of 0 keeps the title bar reachable.
    if (const QScreen* screen = this->screen())
        move(x(), std::max(0, (screen->availableGeometry().height() - height()) / 2));
}

void HtmlExportDialog::browseForHtmlFile()
{
    Settings& settings = window_.settings();
    if (settings.flag(Setting::WarningWriteHTML))
        settings.setFlag(Setting::WarningWriteHTML,
                         window_.showReminderWarning(QStringLiteral("HTML Filename"),
                                             QStringLiteral("Please select your filename carefully!  Quiv Viewer will only use "
                                                            "the file stem plus a number to name your files.  For example if "
                                                            "you choose the name, 'myfile.htm', your files will be named "
                                                            "myfile1.htm, myfile2.htm, etc.   Any files of the same name will "
                                                            "be overwritten!"),
                                             true));
    QFileDialog dialog(this, QStringLiteral("Select file to save entries to"), edtHTMLfile->text(),
                       QStringLiteral("Hypertext files (*.htm)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Adds .htm to a name typed without an extension.
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edtHTMLfile->setText(dialog.selectedFiles().constFirst());
}

void HtmlExportDialog::browseForButtonImage(bool next)
{
    QLineEdit* edit = next ? edtnextfile : edtpreviousfile;
    PGOpenHTMLImage->SetFileName(edit->text());
    if (PGOpenHTMLImage->Execute())
        edit->setText(PGOpenHTMLImage->FileName());
}

// The field is read-only, so its text changes only through this question; exportPages later parses
// the number back out of it.
void HtmlExportDialog::askThumbnailQuality()
{
    edtJpegSetting->setText(QString::number(ConversionDialog::askJpegQuality(
        QStringLiteral("What JPEG quality setting do you want to use for these Thumbnails?"), this)));
}

void HtmlExportDialog::chooseColour(int which)
{
    const QColor chosen = QColorDialog::getColor(QColor(colourEdits_.at(which)->text()), this);
    // The colour dialog returns an invalid colour when it is cancelled; the field and its panel
    // then keep the old one.
    if (!chosen.isValid())
        return;
    colourEdits_.at(which)->setText(colourToHtmlHex(chosen));
    paintPanel(colourPanels_.at(which), chosen);
}

// Walks the user through the web settings in questions. Cancelling the first one changes nothing;
// cancelling the last one keeps the settings made here and leaves the dialog open for more
// changes.
void HtmlExportDialog::configureForWeb()
{
    const QString steps =
        QStringLiteral("To create an HTML index of your images for publishing on the Internet you should:\r\n\r\n"
                       "1.  Copy all of the images that you want to publish to a single folder\r\n"
                       "2.  Ensure that all images are in the format .JPEG (or .JPG) or .GIF, convert those that are "
                       "not\r\n"
                       "3.  Go to Disk Browse mode and change to that folder\r\n"
                       "4.  Click on Create HTML Thumbnail index and ensure the file name you choose is in the same "
                       "folder as your images\r\n\r\n"
                       "If you have done this press OK to continue.  Press F1 for further information\r\n");
    if (ask(appCaption(), steps, PromptIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok) !=
        PromptAnswer::Ok)
        return;
    const QString home = askForText(
        QStringLiteral("Home Page link"),
        QStringLiteral("If you would like to create a link back to your home page, please enter the name of the HTML "
                       "file here (e.g. home.htm if it is in the same folder as your images).  Press Cancel to skip "
                       "this step"),
        QString(), QString(), 150);
    // An empty answer leaves the home link settings as they were, including a link entered
    // earlier.
    if (!home.isEmpty()) {
        chkaddHPLink->setChecked(true);
        enableHomeLink();
        edthplink->setText(home);
    }
    // Published pages must not point at paths on the user's own disk, hence relative links.
    // Thumbnails are no longer directed to the HTML folder, which by the steps above also holds
    // the images.
    chkrelativelink->setChecked(true);
    Chksavetohtmldir->setChecked(false);
    if (ask(appCaption(),
            QStringLiteral("Your options have been configured for web publishing.  Press OK to commence HTML and "
                           "thumbnail creation or Cancel to configure your options further"),
            PromptIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok) == PromptAnswer::Ok)
        exportPages();
}

// Puts the button pictures beside the pages under their own file names. An empty field counts as
// nothing to copy, and a picture used for both directions is copied once. If the first copy fails
// the second isn't tried, and one warning covers either failure.
bool HtmlExportDialog::copyButtonImages()
{
    const QString folder = htmlFolderOf(edtHTMLfile->text());
    const QString previous = edtpreviousfile->text();
    const QString next = edtnextfile->text();
    bool copied = previous.isEmpty() || copyOnto(previous, folder + QFileInfo(previous).fileName());
    if (copied && !next.isEmpty() && next != previous)
        copied = copyOnto(next, folder + QFileInfo(next).fileName());
    if (!copied)
        tell(appCaption(),
             QStringLiteral("Error encountered copying your previous/next file buttons.  You may be out of disk space!"),
             PromptIcon::Warning);
    return copied;
}

void HtmlExportDialog::exportPages()
{
    if (edtHTMLfile->text().isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not specified a file name!"), PromptIcon::Warning);
        return;
    }
    // Only relative links need the pictures next to the pages. The copy comes first, so a failure
    // ends the run before any thumbnail is rendered.
    if (Chkusecustombuttons->isChecked() && chkrelativelink->isChecked() && !copyButtonImages())
        return;
    // pageOptions takes both paths without looking at the check box, so they are emptied here to
    // keep unused buttons out of the pages.
    if (!Chkusecustombuttons->isChecked()) {
        edtpreviousfile->clear();
        edtnextfile->clear();
    }
    bool isNumber = false;
    const int quality = edtJpegSetting->text().toInt(&isNumber);
    // The quality isn't part of the request that writeThumbnails builds. It travels through the
    // shared run flags and must be set before ExportHTML starts.
    thumbnailRunFlags().thumbnailQuality = isNumber ? quality : kDefaultQuality;
    ExportOutcome outcome = ExportOutcome::Failed;
    {
        // The inner block ends the progress object before accept closes the dialog it was given.
        // The outcome is declared outside so that it survives the block.
        const InsertionProgress progress(*this, window_.currentList()->count());
        outcome = ExportHTML();
    }
    if (outcome == ExportOutcome::Done)
        accept();
}

// Own heading text wins, but a ticked box with an empty field falls through to an automatic title.
// That names the favourites list in favourites mode and the browsed folder in every other mode.
QString HtmlExportDialog::pageTitle() const
{
    if (chkCustomHeading->isChecked() && !edtheading->text().isEmpty())
        return edtheading->text();
    if (window_.browseMode() != kFavouritesMode)
        return QStringLiteral("Quiv Viewer Thumbnails: All images in ") + window_.folderTreePath();
    const QString list = window_.favouritesListComboBox()->currentText();
    return list == QLatin1String("<default>") ? QStringLiteral("Quiv Viewer Thumbnails: Selected Favorites")
                                              : QStringLiteral("Quiv Viewer Thumbnails: All favorites in ") + list;
}

HtmlPageOptions HtmlExportDialog::pageOptions() const
{
    HtmlPageOptions options;
    options.htmlFile = edtHTMLfile->text();
    options.title = pageTitle();
    const bool custom = chkCustomHeading->isChecked();
    if (window_.browseMode() != kFavouritesMode && !custom)
        options.headingFolder = window_.folderTreePath();
    // The entries run from H1 to H4, so the tag number is the index plus one. With no selection,
    // -1 is raised to 0 and gives H1.
    if (custom)
        options.headingTag = QStringLiteral("H%1").arg(std::max(0, Cmbheadingsize->currentIndex()) + 1);
    options.descriptionLayout = rdbdescr->isChecked();
    options.thumbnailsPerPage = spnthumbno->value();
    options.relativeLinks = chkrelativelink->isChecked();
    options.thumbnailsInHtmlFolder = Chksavetohtmldir->isChecked();
    options.border = spnImageborder->value();
    options.hideFileNames = chkdontshowfilenames->isChecked();
    options.previousButton = edtpreviousfile->text();
    options.nextButton = edtnextfile->text();
    options.bodyText = edtbodytext->text();
    options.background = edtbgcolor->text();
    options.link = edtlink->text();
    options.visitedLink = edtvlink->text();
    // A ticked box without an address adds no home link, so the pages never get an empty one from
    // here.
    if (chkaddHPLink->isChecked() && !edthplink->text().isEmpty()) {
        if (edthpname->text().isEmpty())
            edthpname->setText(QStringLiteral("Home Page"));
        options.homeLink = edthplink->text();
        options.homeName = edthpname->text();
    }
    options.programSite = window_.settings().text(Setting::MakerWebSite);
    return options;
}

// Renders the thumbnail files and maps list items to the files made for them. A render that
// reports failure and one the user cancelled both set the stopped flag, and ExportHTML then
// returns Cancelled without making pages.
ThumbnailFiles HtmlExportDialog::writeThumbnails(const HtmlPageOptions& options, bool& stopped)
{
    ThumbnailPageRequest request;
    request.mode = ThumbnailPageMode::ThumbnailFiles;
    request.fileName = htmlFolderOf(options.htmlFile);
    request.width = SpnThumbW->value();
    request.height = SpnThumbH->value();
    // In this request the column count carries the folder choice instead of a layout: -1 when
    // thumbnails go to the HTML folder, 0 when they don't.
    request.across = options.thumbnailsInHtmlFolder ? -1 : 0;
    request.down = 0;
    ThumbnailRunReport report;
    stopped = !renderThumbnailPages(window_, request, &report) || thumbnailRunFlags().cancelled();
    ThumbnailFiles thumbnails;
    const BrowseList& list = *window_.currentList();
    // The report is matched to the list by position, so the list must not change between rendering
    // and this loop. Items with an empty entry got no thumbnail and are left out of the map.
    for (int index = 0; index < report.thumbnailFiles.size(); ++index)
        if (!report.thumbnailFiles[index].isEmpty())
            thumbnails.insert(list.item(index), report.thumbnailFiles[index]);
    return thumbnails;
}

ExportOutcome HtmlExportDialog::ExportHTML()
{
    try {
        const HtmlPageOptions options = pageOptions();
        bool stopped = false;
        const ThumbnailFiles thumbnails = writeThumbnails(options, stopped);
        if (stopped)
            return ExportOutcome::Cancelled;

        const BrowseList& list = *window_.currentList();
        const DescriptionStore& store = window_.descriptions();
        // A fallback for runs without a progress_ object; it must live until makeHtmlPages
        // returns, because the source holds only its address.
        InsertionWindowProgress insertionWindow;
        HtmlPageSource source;
        source.count = [&list] { return list.count(); };
        source.item = [&list](int index) { return list.item(index); };
        source.favouritesMode = window_.browseMode() == kFavouritesMode;
        // Without a description store on file the callback stays unset.
        if (!store.path().isEmpty())
            source.description = [&store](const QString& file) { return joinCommaText(store.commaText(file)); };
        source.progress = progress_ ? progress_ : &insertionWindow;
        QList<HtmlPage> pages;
        // Covers making and saving the pages. It is destroyed when the try block is left, so the
        // warning below appears with the normal cursor.
        const WaitCursor waiting;
        const ExportOutcome outcome = makeHtmlPages(options, source, thumbnails, pages);
        // The pages are complete in memory before the first is saved, so a run that stops while
        // they are made writes none of them.
        return outcome == ExportOutcome::Done ? writePages(pages) : outcome;
    } catch (const std::exception&) {
        tell(appCaption(), QStringLiteral("Quiv Viewer encountered an error whilst exporting your file information"),
             PromptIcon::Warning);
        return ExportOutcome::Failed;
    }
}

// Saves in page order and stops at the first failure. Pages saved before that stay on disk, and
// the failed outcome keeps the dialog open for another try.
ExportOutcome HtmlExportDialog::writePages(const QList<HtmlPage>& pages)
{
    for (const HtmlPage& page : pages) {
        if (!saveWhole(page.file, page.bytes)) {
            tell(appCaption(),
                 QStringLiteral("Quiv Viewer encountered an error whilst saving the file, %1 to disk.  The disk may "
                                "be full or you may not have write access to it")
                     .arg(edtHTMLfile->text()),
                 PromptIcon::Warning);
            return ExportOutcome::Failed;
        }
    }
    return ExportOutcome::Done;
}

} // namespace quiv
