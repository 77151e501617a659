// The thumbnail-sheet dialog: the current list written as sheet images of a
// chosen size, grid, heading and colours.
#include "dialogs/output/ThumbnailSheetsDialog.h"

#include "browser/listing/BrowseList.h"
#include "browser/mainwindow/MainWindow.h"
#include "dialogs/output/ThumbnailPageRenderer.h"
#include "dialogs/editing/InsertionProgressDialog.h"
#include "foundation/core/AppCaption.h"
#include "foundation/widgets/ColorPickerBox.h"
#include "imaging/filedialogs/PreviewDialogs.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <exception>

namespace quiv {

namespace {

// The dialog gathers a file name, a grid, a pixel size, a heading and two colours, and OK turns
// them into one run of renderThumbnailPages. Three small helpers build the child widgets, and the
// constructor lays them out and connects the buttons. Browse puts a name into a read-only field;
// OK refuses to start while that field is empty. The name, grid, size and heading travel in a
// ThumbnailPageRequest, but the colours go through the object shared by thumbnailRunFlags(), so
// they must be set there before the renderer is called.
QSpinBox* spinEdit(QWidget* parent, const char* name, int minimum, int maximum, int step, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

// The colour given is just the starting choice; writeSheets reads the user's final one back with
// colorValue().
ColorPickerBox* colourBox(QWidget* parent, const char* name, const QColor& colour)
{
    auto* box = new ColorPickerBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setShowText(false);
    box->setColorValue(colour);
    return box;
}

// QLatin1String takes each byte as one character, so the captions must stay within Latin-1: an
// accented letter typed as UTF-8 would appear as two characters. The parent owns the label, so
// callers may drop the pointer.
QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QLatin1String(text), parent);
}

} // namespace

ThumbnailSheetsDialog::ThumbnailSheetsDialog(MainWindow& window, const QString& heading, QSize screen)
    : QDialog(&window), window_(window)
{
    setObjectName(QStringLiteral("dlgThumbSheets"));
    setWindowTitle(QStringLiteral("Create Thumbnail Sheets"));
    auto* Label7 = label(this, "This function creates a set of images containing thumbnails of all of the files in "
                               "the current mode");
    Label7->setWordWrap(true);
    edtimglist = new QLineEdit(this);
    edtimglist->setObjectName(QStringLiteral("edtimglist"));
    // Read-only, so the user can fill it only through Browse. It starts empty, and writeSheets
    // tests for that.
    edtimglist->setReadOnly(true);
    btnExpBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    edtCustomHeader = new QLineEdit(heading, this);
    edtCustomHeader->setObjectName(QStringLiteral("edtCustomHeader"));
    // The proposed grid is 6 by 4, which is 24 places on a sheet; a list of 100 pictures would
    // need five such sheets.
    spnHorzNo = spinEdit(this, "spnHorzNo", 1, 12, 1, 6);
    spnVertNo = spinEdit(this, "spnVertNo", 1, 12, 1, 4);
    // The screen size is proposed within the range of the box: a width of 1920 stays as it is,
    // 5120 becomes 4800, and an invalid QSize with its -1 becomes 200.
    spnhorzres = spinEdit(this, "spnhorzres", 200, 4800, 100, std::clamp(screen.width(), 200, 4800));
    Spnvertres = spinEdit(this, "Spnvertres", 200, 4800, 100, std::clamp(screen.height(), 200, 4800));
    // The same black and white that ThumbnailRunFlags starts with. The boxes are not filled from
    // the flags, so a new dialog does not show the colours of an earlier run.
    cmbbgcolour = colourBox(this, "cmbbgcolour", Qt::black);
    cmbtextcolour = colourBox(this, "cmbtextcolour", Qt::white);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* Help = new QPushButton(QStringLiteral("Help"), this);
    Help->setEnabled(false);
    // Made once and kept for the life of the dialog, so each click on Browse uses the same
    // chooser.
    PGSaveDialog = new ImageSaveDialog(this);
    PGSaveDialog->setWindowTitle(QStringLiteral("Choose an inital file name to save to"));
    PGSaveDialog->SetStretchMode(smMedium);

    // The grid has six columns: row captions in 0, the fields and their own captions in 1 to 4,
    // and "Pixels" alone in 5. The button row spans all six.
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label7, 0, 0, 1, 5);
    grid->addWidget(label(this, "Filename:"), 1, 0);
    grid->addWidget(edtimglist, 1, 1, 1, 3);
    grid->addWidget(btnExpBrowse, 1, 4);
    grid->addWidget(label(this, "Heading:"), 2, 0);
    grid->addWidget(edtCustomHeader, 2, 1, 1, 4);
    grid->addWidget(label(this, "Number of thumbnails:"), 3, 0);
    grid->addWidget(label(this, "Across:"), 3, 1);
    grid->addWidget(spnHorzNo, 3, 2);
    grid->addWidget(label(this, "Down:"), 3, 3);
    grid->addWidget(spnVertNo, 3, 4);
    grid->addWidget(label(this, "Thumbsheet Size:"), 4, 0);
    grid->addWidget(label(this, "Width:"), 4, 1);
    grid->addWidget(spnhorzres, 4, 2);
    grid->addWidget(label(this, "Height:"), 4, 3);
    grid->addWidget(Spnvertres, 4, 4);
    grid->addWidget(label(this, "Pixels"), 4, 5);
    grid->addWidget(label(this, "Thumbsheet Colors:"), 5, 0);
    grid->addWidget(label(this, "Background:"), 5, 1);
    grid->addWidget(cmbbgcolour, 5, 2);
    grid->addWidget(label(this, "Text:"), 5, 3);
    grid->addWidget(cmbtextcolour, 5, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    grid->addLayout(buttons, 6, 0, 1, 6);
    setMinimumWidth(560);

    connect(btnExpBrowse, &QPushButton::clicked, this, &ThumbnailSheetsDialog::browseForSheetFile);
    // OK leads to writeSheets and not straight to accept(), so the dialog can stay open when no
    // file name was chosen.
    connect(btnOK, &QPushButton::clicked, this, &ThumbnailSheetsDialog::writeSheets);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ThumbnailSheetsDialog::~ThumbnailSheetsDialog() = default;

QString ThumbnailSheetsDialog::namingReminder()
{
    return QStringLiteral("Please ensure you select a unique file name stem, as files will be named incrementally "
                          "(e.g. yourfilename.jpg, yourfilename002.jpg..) and any files of the same name will be "
                          "overwritten!");
}

void ThumbnailSheetsDialog::browseForSheetFile()
{
    Settings& settings = window_.settings();
    // The answer to the reminder becomes the new value of the flag. Once it is false, later clicks
    // go straight to the file choice.
    if (settings.flag(Setting::WarningWriteImage))
        settings.setFlag(Setting::WarningWriteImage,
                         window_.showReminderWarning(QStringLiteral("Naming of Files"), namingReminder(), true));
    // The chooser is given the present name first, so a second Browse starts from the earlier
    // choice. If it is cancelled, the field keeps its text.
    PGSaveDialog->SetFileName(edtimglist->text());
    if (PGSaveDialog->Execute())
        edtimglist->setText(PGSaveDialog->FileName());
}

void ThumbnailSheetsDialog::writeSheets()
{
    // Tested before the progress window opens and before the shared colours change, so a refused
    // OK leaves both untouched.
    if (edtimglist->text().isEmpty()) {
        tell(appCaption(), QStringLiteral("You have not specified a file name!"), PromptIcon::Warning);
        return;
    }
    try {
        // Lives until the end of the try block. It is therefore destroyed before accept() closes
        // the dialog it was given, and also before the handler runs when the run throws.
        InsertionProgress progress(*this, window_.currentList()->count());
        // A reference to the shared object, not a copy: the colours set here remain in it after
        // the run.
        ThumbnailRunFlags& flags = thumbnailRunFlags();
        flags.sheetBackground = cmbbgcolour->colorValue();
        flags.sheetText = cmbtextcolour->colorValue();
        ThumbnailPageRequest request;
        request.mode = ThumbnailPageMode::SheetImages;
        request.fileName = edtimglist->text();
        request.width = spnhorzres->value();
        request.height = Spnvertres->value();
        request.across = spnHorzNo->value();
        request.down = spnVertNo->value();
        request.heading = edtCustomHeader->text();
        // The optional report is left out, as the dialog makes no use of the list of written
        // files.
        renderThumbnailPages(window_, request);
    } catch (const std::exception&) {
        // After an exception the dialog stays open with its entries, so the user can change them
        // and press OK again.
        return;
    }
    accept();
}

} // namespace quiv
