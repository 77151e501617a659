// The options dialog's window and its nine pages of controls.
#include "dialogs/settings/OptionsDialog.h"

#include "foundation/widgets/ColorPickerBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace quiv {

namespace {

// The combo starts at index 0 once it has items, and the order of the list is the only link
// between a caption and its index. Code that stores or reads currentIndex depends on that order,
// so an item moved or inserted shifts the meaning of those after it.
QComboBox* addCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

// A slider's value is pulled into its new range at once: with 50 to 10000 the initial 0 becomes
// 50, which already emits valueChanged. Callers must therefore connect their handlers after this,
// as connectHandlers does.
QSlider* addTrack(QWidget* parent, const char* name, int lowest, int highest)
{
    auto* track = new QSlider(Qt::Horizontal, parent);
    track->setObjectName(QLatin1String(name));
    track->setRange(lowest, highest);
    return track;
}

// The range has to be set before a caller's setValue, because a fresh QSpinBox ends at 99 and
// would cut 100 down to it. The step governs the arrows and the wheel alone; a typed value between
// two steps is accepted as long as it lies in the range.
QSpinBox* addSpin(QWidget* parent, const char* name, int lowest, int highest, int step = 1)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(lowest, highest);
    spin->setSingleStep(step);
    return spin;
}

// A read-only edit serves as the display beside a slider: the user can select and copy its text,
// but it changes only from code.
QLineEdit* addEdit(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

// The button is parented but neither placed nor connected; the caller does both, usually with
// row() and connect.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Puts the widgets side by side on a new line at the end of the given layout, which takes
// ownership of the line. With stretch the widgets gather at the left; without it a slider or an
// edit grows over the full width of the group.
QHBoxLayout* row(QBoxLayout* into, std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    if (stretch)
        line->addStretch();
    into->addLayout(line);
    return line;
}

// The cast is unchecked, so the widget must carry a QVBoxLayout. Pages from addPage and groups
// from addGroup do; giving either a different kind of layout breaks every caller that goes through
// here.
QVBoxLayout* boxLayout(QWidget* box)
{
    return static_cast<QVBoxLayout*>(box->layout());
}

// A small picture of a window layout: where the folder pages (F), the
// thumbnail grid (T) and the picture (P) lie.
QIcon layoutPicture(int layout)
{
    // Each area is a rectangle in window units plus a letter that picks its fill colour below.
    struct Area {
        QRectF rect;
        char what;
    };
    // In units of a 6 x 4 window.
    static const std::array<std::vector<Area>, 6> kAreas{{
        {{{0, 0, 2, 1.5}, 'F'}, {{0, 1.5, 2, 2.5}, 'T'}, {{2, 0, 4, 4}, 'P'}},
        {{{0, 0, 2, 1.5}, 'F'}, {{0, 1.5, 2, 2.5}, 'P'}, {{2, 0, 4, 4}, 'T'}},
        {{{0, 0, 1.5, 4}, 'F'}, {{1.5, 0, 1.5, 4}, 'T'}, {{3, 0, 3, 4}, 'P'}},
        {{{0, 0, 6, 0.8}, 'F'}, {{0, 0.8, 6, 0.9}, 'T'}, {{0, 1.7, 6, 2.3}, 'P'}},
        {{{0, 0, 2, 1.6}, 'F'}, {{2, 0, 4, 1.6}, 'T'}, {{0, 1.6, 6, 2.4}, 'P'}},
        {{{0, 0, 2, 1.6}, 'F'}, {{2, 0, 4, 1.6}, 'P'}, {{0, 1.6, 6, 2.4}, 'T'}},
    }};
    QPixmap picture(48, 32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Six units span 47 pixels, so that the one-pixel outline of the rightmost area still falls on
    // the last of the 48 columns. Layout 1's picture area, x 2 and width 4, runs from 15.7 to 47.
    // Downwards four units give 31.3, scaled by 31/32 to about 30.4, which stays inside the 32
    // rows.
    const qreal unit = 47.0 / 6;
    // Layouts are numbered from 1 and the table from 0, and the index is not checked, so the
    // argument must lie between 1 and 6.
    for (const Area& area : kAreas[layout - 1]) {
        const QRectF rect(area.rect.x() * unit, area.rect.y() * unit * 31 / 32, area.rect.width() * unit,
                          area.rect.height() * unit * 31 / 32);
        painter.fillRect(rect, area.what == 'P' ? QColor(90, 120, 170) : area.what == 'T' ? QColor(220, 220, 200)
                                                                                         : QColor(200, 220, 200));
        // The outline comes after the fill so that it stays visible on top. No brush is set, so
        // drawRect leaves the filled inside alone.
        painter.setPen(Qt::black);
        painter.drawRect(rect);
    }
    return QIcon(picture);
}

} // namespace

// Builds the whole window and must run just once per dialog, because it creates the layout and
// every control anew. The pages come first, since the hiding of single controls and
// connectHandlers below use pointers and object names that exist only after the page routines have
// run.
void OptionsDialog::buildPages()
{
    setObjectName(QStringLiteral("dlgOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // CustomizeWindowHint switches off the platform's default title bar buttons, so just the hints
    // listed here count: title, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(this);
    pgcOptions_ = new QTabWidget(this);
    pgcOptions_->setObjectName(QStringLiteral("pgcOptions"));
    // The stretch factor 1 gives the tabs all additional height when the dialog is enlarged; the
    // button row keeps its own.
    outer->addWidget(pgcOptions_, 1);
    resize(790, 470);

    // addPage appends, so the order of these calls is the order of the tabs: Interface gets index
    // 0 and Security index 6.
    buildInterfacePage();
    buildImageTypesPage();
    buildSlideshowPage();
    buildFileManagementPage();
    buildThumbnailsPage();
    buildThumbnailSizePage();
    buildSecurityPage();
    buildEmailPage();
    buildOtherPage();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = addButton(this, "OKbtn", QStringLiteral("OK"));
    // Enter in a field presses OK, unless another push button of the dialog has the focus and
    // takes the key itself.
    ok->setDefault(true);
    QPushButton* cancel = addButton(this, "Cancelbtn", QStringLiteral("Cancel"));
    QPushButton* help = addButton(this, "Helpbtn", QStringLiteral("Help"));
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    outer->addLayout(buttons);
    // OK is connected to applySettings and not to accept, because applying may refuse and leave
    // the dialog open. Closing after success is thus the task of applySettings.
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::applySettings);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Hidden controls still exist, so their member pointers and object names stay usable for
    // filling and reading. An explicit hide also holds when the page around them is shown.
    grpMultiShow_->hide();
    // The box has no member pointer and is looked up by object name. The result is used directly,
    // so this string has to match the one in buildOtherPage; the same goes for tbsSecurity below
    // and buildSecurityPage.
    findChild<QCheckBox*>(QStringLiteral("chkAdvancedFunctionsAvailable"))->hide();
    // A hidden tab is still reached by Ctrl+Tab; a disabled one is not.
    const int security = pgcOptions_->indexOf(findChild<QWidget*>(QStringLiteral("tbsSecurity")));
    // Hiding a tab does not remove it: the page keeps its index and the tabs after it keep theirs.
    pgcOptions_->setTabVisible(security, false);
    // This disables the page widget along with the tab, so its controls take no user input, while
    // code can still set and read them.
    pgcOptions_->setTabEnabled(security, false);
    // buildInterfacePage creates this button without a caption; it gets its text here.
    btnassociations_->setText(QStringLiteral("Quiv Viewer Image Associations"));
    pgcOptions_->setCurrentIndex(0);
    // Connecting comes last so that building triggers no handler. The thumbnail width slider, for
    // one, jumps from 0 to 40 when its range is set, at which time the height slider does not
    // exist yet and previewThumbnailSize could not use it.
    connectHandlers();
}

// Creates an empty page and appends it as the last tab. The object name is what findChild goes by,
// and helpContext is kept as a dynamic property that can be read back from the page widget under
// that name.
QWidget* OptionsDialog::addPage(const char* name, const QString& caption, int helpContext)
{
    auto* page = new QWidget(pgcOptions_);
    page->setObjectName(QLatin1String(name));
    page->setProperty("helpContext", helpContext);
    auto* layout = new QVBoxLayout(page);
    // This stretch must stay the last item of the page. It pushes the groups to the top, and
    // addGroup relies on it when it inserts at count() - 1.
    layout->addStretch();
    pgcOptions_->addTab(page, caption);
    return page;
}

// Groups stack on their page above the page's closing stretch.
QGroupBox* OptionsDialog::addGroup(QWidget* page, const char* name, const QString& caption)
{
    auto* group = new QGroupBox(caption, page);
    group->setObjectName(QLatin1String(name));
    // The constructor installs the layout on the group, which then owns it; boxLayout and addCheck
    // find it there.
    new QVBoxLayout(group);
    auto* pageLayout = boxLayout(page);
    // On a new page count() is 1, the stretch alone, so the first group goes to index 0. For the
    // second count() is 2 and the index 1, which puts it below the first and still above the
    // stretch.
    pageLayout->insertWidget(pageLayout->count() - 1, group);
    return group;
}

// Gives the check box a line of its own at the end of the parent's layout. If the parent has no
// box layout, the box is just parented and the caller has to place it. Boxes that share a line
// with other controls are therefore created directly and passed to row().
QCheckBox* OptionsDialog::addCheck(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    if (auto* layout = qobject_cast<QBoxLayout*>(parent->layout()))
        layout->addWidget(box);
    return box;
}

void OptionsDialog::buildInterfacePage()
{
    QWidget* page = addPage("tbsInterface", QStringLiteral("Interface"), 802);
    QGroupBox* other = addGroup(page, "grpInterfaceOther", QStringLiteral("Other"));
    // The returned pointers are dropped here, so these three boxes can be reached only through
    // their object names. Renaming one means changing whatever looks it up; the same holds for
    // other addCheck calls whose result is not stored.
    addCheck(other, "chkBeepOnError", QStringLiteral("Beep on error or process completion"));
    addCheck(other, "chkmakenewwinfull", QStringLiteral("Resize new image windows to fit image"));
    addCheck(other, "chkHideAllInFS", QStringLiteral("Hide all when in Full-Screen mode"));
    chkbgcolour_ = new QCheckBox(QStringLiteral("Override default background colour with:"), other);
    chkbgcolour_->setObjectName(QStringLiteral("chkbgcolour"));
    cmbbgcolour_ = new ColorPickerBox(other);
    cmbbgcolour_->setObjectName(QStringLiteral("cmbbgcolour"));
    row(boxLayout(other), {chkbgcolour_, cmbbgcolour_});
    chkLargeButtons_ = addCheck(other, "chkLargeButtons", QStringLiteral("Display large toolbar buttons"));
    auto* dateLabel = new QLabel(QStringLiteral("Date shown for files:"), other);
    cmbShowModifiedDate_ = addCombo(other, "cmbShowModifiedDate",
                                    {QStringLiteral("File Created Date"), QStringLiteral("File Modified Date")});
    row(boxLayout(other), {dateLabel, cmbShowModifiedDate_});

    QGroupBox* screen = addGroup(page, "grpScreenLayout", QStringLiteral("Screen Layout"));
    // A button group is exclusive by default, so checking one layout button releases the one
    // checked before.
    layoutButtons_ = new QButtonGroup(this);
    auto* buttons = new QHBoxLayout;
    for (int layout = 1; layout <= 6; ++layout) {
        auto* button = new QToolButton(screen);
        button->setObjectName(QStringLiteral("btnLayout%1").arg(layout));
        button->setCheckable(true);
        button->setIcon(layoutPicture(layout));
        button->setIconSize(QSize(48, 32));
        button->setToolTip(QStringLiteral("Layout %1").arg(layout));
        // The layout number serves as the button's id, so checkedId() yields 1 to 6 directly, or
        // -1 while none is checked. btnLayout_ counts from 0 instead: layout 1 is btnLayout_[0].
        layoutButtons_->addButton(button, layout);
        btnLayout_[layout - 1] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    boxLayout(screen)->addLayout(buttons);

    btnassociations_ = addButton(page, "btnassociations", QString());
    connect(btnassociations_, &QPushButton::clicked, this, &OptionsDialog::editAssociations);
    auto* pageLayout = boxLayout(page);
    // Inserted just before the closing stretch, the button lands below both groups. Left alignment
    // keeps it at its natural width instead of filling the page.
    pageLayout->insertWidget(pageLayout->count() - 1, btnassociations_, 0, Qt::AlignLeft);
}

void OptionsDialog::buildImageTypesPage()
{
    QWidget* page = addPage("tbsImageTypes", QStringLiteral("Image Types"), 804);
    QGroupBox* gifs = addGroup(page, "grpAnimatedGIFs", QStringLiteral("Animated GIFs"));
    auto* intervalLabel = new QLabel(QStringLiteral("Default frame interval:"), gifs);
    // The slider holds milliseconds, from 50 up to 10000 (10 seconds). The page step of 250
    // applies to the page keys and to clicks beside the handle.
    trckgifmultiplier_ = addTrack(gifs, "trckgifmultiplier", 50, 10000);
    trckgifmultiplier_->setPageStep(250);
    // Shows the slider's value as text, written by the handler in connectHandlers. As that runs
    // only on a change, setting the slider to the value it already has leaves this edit as it is.
    edtgifmultiplier_ = addEdit(gifs, "edtgifmultiplier", true);
    edtgifmultiplier_->setMaximumWidth(90);
    row(boxLayout(gifs), {intervalLabel, trckgifmultiplier_, edtgifmultiplier_}, false);
    addCheck(gifs, "ChkRememberGIFDelay", QStringLiteral("Store preferred GIF delay for each file"));

    QGroupBox* display = addGroup(page, "grpJPEGDisplay", QStringLiteral("JPEG Display Options"));
    auto* incrementalLabel = new QLabel(QStringLiteral("Display JPEG images as they load:"), display);
    // By position the indexes are 0 for never, 1 for slideshows only and 2 for always.
    cmbincrdisplay_ = addCombo(display, "cmbincrdisplay",
                               {QStringLiteral("Never"), QStringLiteral("Only during slideshow"),
                                QStringLiteral("Always")});
    row(boxLayout(display), {incrementalLabel, cmbincrdisplay_});
    auto* fastLabel = new QLabel(QStringLiteral("Fast load mode:"), display);
    cmbFast_ = addCombo(display, "cmbFast",
                        {QStringLiteral("Intelligent Load - Better Quality"),
                         QStringLiteral("Intelligent Load - Better Speed"), QStringLiteral("Always scale to half size"),
                         QStringLiteral("Always scale to quarter size")});
    row(boxLayout(display), {fastLabel, cmbFast_});

    QGroupBox* save = addGroup(page, "grpJPEGSave", QStringLiteral("JPEG Save Options"));
    auto* qualityLabel = new QLabel(QStringLiteral("Default JPEG quality:"), save);
    // The slider covers 1 to 100 and its position is shown unchanged as the quality, so 85 reads
    // "85" in the edit beside it.
    QualityTrack_ = addTrack(save, "QualityTrack", 1, 100);
    EdtalwaysuseJPEGcomp_ = addEdit(save, "EdtalwaysuseJPEGcomp", true);
    EdtalwaysuseJPEGcomp_->setMaximumWidth(50);
    row(boxLayout(save), {qualityLabel, QualityTrack_, EdtalwaysuseJPEGcomp_}, false);
    addCheck(save, "ChkDefaultJPEGComp", QStringLiteral("Always use the default JPEG quality when saving"));
}

void OptionsDialog::buildSlideshowPage()
{
    QWidget* page = addPage("tbsSlideshow", QStringLiteral("Slideshow"), 805);
    QGroupBox* defaults = addGroup(page, "grpSlideshowDefaults", QStringLiteral("Default Slideshow Settings"));
    auto* delayLabel = new QLabel(QStringLiteral("Delay between slides:"), defaults);
    DelayTrack_ = addTrack(defaults, "DelayTrack", 0, 20);
    DelayEdit_ = addEdit(defaults, "DelayEdit", true);
    DelayEdit_->setMaximumWidth(70);
    row(boxLayout(defaults), {delayLabel, DelayTrack_, DelayEdit_}, false);

    // Makes the three order buttons exclude each other. They are added without ids, so Qt gives
    // them negative ones; the chosen order is best read from isChecked() of the buttons, which are
    // kept as members.
    auto* order = new QButtonGroup(this);
    const auto orderButton = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(defaults);
        button->setObjectName(QLatin1String(name));
        button->setCheckable(true);
        button->setToolTip(hint);
        button->setIcon(style()->standardIcon(icon));
        order->addButton(button);
        return button;
    };
    auto* orderLabel = new QLabel(QStringLiteral("Slideshow order:"), defaults);
    // Going by the hints, btnSSBackward_ offers the sequential order and btnSSForward_ the reverse
    // one. Code that turns the checked button into a setting should follow what the user reads
    // here.
    btnSSBackward_ = orderButton("btnSSBackward", QStringLiteral("Show files in sequential order"),
                                 QStyle::SP_ArrowDown);
    btnSSForward_ = orderButton("btnSSForward", QStringLiteral("Show files in reverse order"), QStyle::SP_ArrowUp);
    btnSSRandom_ = orderButton("btnSSRandom", QStringLiteral("Show files in a random order"),
                               QStyle::SP_BrowserReload);
    row(boxLayout(defaults), {orderLabel, btnSSBackward_, btnSSForward_, btnSSRandom_});
    chkSSLoop_ = addCheck(defaults, "chkSSLoop", QStringLiteral("Loop Slideshow Indefinitely"));
    chkShowSlideshowFilename_ =
        addCheck(defaults, "chkShowSlideshowFilename", QStringLiteral("Display Filename over image during slideshow"));
    addCheck(defaults, "chkSSToolbar", QStringLiteral("Display Slideshow toolbar"));
    addCheck(defaults, "chkFullScreenSlideshow", QStringLiteral("Always display slideshow in full screen mode"));

    // buildPages hides this whole group later. It is built all the same, so grpMultiShow_ and both
    // spin boxes are never null once the pages exist.
    grpMultiShow_ = addGroup(page, "grpMultiShow", QStringLiteral("MultiShow Settings"));
    spnsshorzcount_ = addSpin(grpMultiShow_, "spnsshorzcount", 1, 10);
    spnssvertcount_ = addSpin(grpMultiShow_, "spnssvertcount", 1, 10);
    row(boxLayout(grpMultiShow_), {new QLabel(QStringLiteral("Across:"), grpMultiShow_), spnsshorzcount_,
                                   new QLabel(QStringLiteral("Down:"), grpMultiShow_), spnssvertcount_});
}

void OptionsDialog::buildFileManagementPage()
{
    QWidget* page = addPage("tbsFileManagement", QStringLiteral("File Management"), 806);
    QGroupBox* files = addGroup(page, "grpFileManagement", QStringLiteral("File Management"));
    addCheck(files, "Chkconfirmdeletefile", QStringLiteral("Confirm deletion of files"));
    addCheck(files, "ChkMoveToRecycleBin", QStringLiteral("Move files to the Recycle Bin on deletion"));
    addCheck(files, "chkConfirmDragDrop", QStringLiteral("Confirm all file drag and drop actions"));
    addCheck(files, "chkUseWindowsMoveCopy", QStringLiteral("Use default Windows code for moving/copying of files (slower)"));
    addCheck(files, "chkShowDlgProgress", QStringLiteral("Show progress dialog when moving, copying and deleting files"));
    QPushButton* safety = addButton(files, "btnSafetyDefaults", QStringLiteral("Safety Defaults"));
    QPushButton* general = addButton(files, "btnGeneralDefaults", QStringLiteral("General Defaults"));
    QPushButton* speed = addButton(files, "btnSpeedDefaults", QStringLiteral("Speed Defaults"));
    row(boxLayout(files), {safety, general, speed});
    // The lambdas supply the argument: clicked carries a bool, which does not convert to the
    // scoped enum FileDefaults.
    connect(safety, &QPushButton::clicked, this, [this] { applyFileDefaults(FileDefaults::Safety); });
    connect(general, &QPushButton::clicked, this, [this] { applyFileDefaults(FileDefaults::General); });
    connect(speed, &QPushButton::clicked, this, [this] { applyFileDefaults(FileDefaults::Speed); });

    QGroupBox* clashes = addGroup(page, "grpRenamingClashes", QStringLiteral("Renaming Clashed Files"));
    auto* affixLabel = new QLabel(QStringLiteral("Suggest new names with"), clashes);
    edtRenameSuffix_ = addEdit(clashes, "edtRenameSuffix");
    // The trailing space belongs to the text: placed before photo.jpg it reads "Copy of
    // photo.jpg".
    edtRenameSuffix_->setText(QStringLiteral("Copy of "));
    cmbRenameSuffix_ = addCombo(clashes, "cmbRenameSuffix", {QStringLiteral("before"), QStringLiteral("after")});
    auto* nameLabel = new QLabel(QStringLiteral("the original name"), clashes);
    row(boxLayout(clashes), {affixLabel, edtRenameSuffix_, cmbRenameSuffix_, nameLabel});
}

void OptionsDialog::buildThumbnailsPage()
{
    QWidget* page = addPage("tbsThumbnails", QStringLiteral("Thumbnails"), 807);
    QGroupBox* storage = addGroup(page, "grpThumbnailStorage", QStringLiteral("Thumbnail Storage Settings"));
    auto* countLabel = new QLabel(QStringLiteral("Thumbnails kept on disk:"), storage);
    // The counts stand in the captions only. Code that turns the index into a limit must keep to
    // this order, for example index 2 for 500 thumbnails and index 4 for no limit.
    cmbDiskCacheMaxCount_ = addCombo(storage, "cmbDiskCacheMaxCount",
                                     {QStringLiteral("No Stored Thumbnails"), QStringLiteral("Low (200 Thumbnails)"),
                                      QStringLiteral("Typical (500 Thumbnails)"),
                                      QStringLiteral("High (1000 Thumbnails)"), QStringLiteral("Unlimited Storage")});
    row(boxLayout(storage), {countLabel, cmbDiskCacheMaxCount_});
    auto* formatLabel = new QLabel(QStringLiteral("Stored thumbnails in:"), storage);
    cmbJPEGThumbnails_ = addCombo(storage, "cmbJPEGThumbnails",
                                  {QStringLiteral("JPEG Format (Requires less Disk Space)"),
                                   QStringLiteral("BMP Format (Better Quality and Faster Loading)")});
    row(boxLayout(storage), {formatLabel, cmbJPEGThumbnails_});
    QPushButton* clear = addButton(storage, "btnClearCache", QStringLiteral("Clear Cache"));
    row(boxLayout(storage), {clear});
    connect(clear, &QPushButton::clicked, this, &OptionsDialog::clearThumbnailCache);

    QGroupBox* columns = addGroup(page, "grpColumnWidths", QStringLiteral("Default Column Widths"));
    // The ranges differ: 20 to 200 for file names, 30 to 300 for the small thumbnails with
    // information. Values set from outside these limits are moved to the nearest end.
    spnFilenameColumnWidth_ = addSpin(columns, "spnFilenameColumnWidth", 20, 200);
    spnIconInfoColumnWidth_ = addSpin(columns, "spnIconInfoColumnWidth", 30, 300);
    row(boxLayout(columns), {new QLabel(QStringLiteral("File names:"), columns), spnFilenameColumnWidth_,
                             new QLabel(QStringLiteral("Small thumbnails with information:"), columns),
                             spnIconInfoColumnWidth_});

    QGroupBox* display = addGroup(page, "grpThumbnailDisplay", QStringLiteral("Thumbnail Display Settings"));
    chkThumbnailButtons_ = addCheck(display, "chkThumbnailButtons", QStringLiteral("Show buttons on thumbnails"));
    chkHideFileExt_ = addCheck(display, "chkHideFileExt", QStringLiteral("Hide file extensions"));
    chkHighThumbQuality_ = addCheck(display, "chkHighThumbQuality", QStringLiteral("High quality thumbnails"));
    chkThumbTracking_ = addCheck(display, "chkThumbTracking",
                                 QStringLiteral("Continue to display thumbnails as scrolling thumbnail grid"));
}

void OptionsDialog::buildThumbnailSizePage()
{
    QWidget* page = addPage("tbsThumbnailSize", QStringLiteral("Thumbnail Size"), 808);
    QGroupBox* size = addGroup(page, "grpThumbnailSize", QStringLiteral("Standard Thumbnail Size"));
    // Both sliders run from 40 to 200, and the preview area below is sized after that upper end.
    trkThumbWidth_ = addTrack(size, "trkThumbWidth", 40, 200);
    trkThumbHeight_ = addTrack(size, "trkThumbHeight", 40, 200);
    // A grid rather than two rows, so that both sliders start at the same x although their labels
    // differ in width.
    auto* tracks = new QGridLayout;
    tracks->addWidget(new QLabel(QStringLiteral("Width:"), size), 0, 0);
    tracks->addWidget(trkThumbWidth_, 0, 1);
    tracks->addWidget(new QLabel(QStringLiteral("Height:"), size), 1, 0);
    tracks->addWidget(trkThumbHeight_, 1, 1);
    boxLayout(size)->addLayout(tracks);
    // This area has no layout of its own, so the two labels in it keep whatever geometry code
    // gives them. Its minimum of 210 by 210 holds the largest thumbnail, 200 by 200, with 10
    // pixels to spare.
    auto* preview = new QWidget(size);
    preview->setMinimumSize(210, 210);
    pnlThumbPreview_ = new QLabel(preview);
    pnlThumbPreview_->setObjectName(QStringLiteral("pnlThumbPreview"));
    pnlThumbPreview_->setFrameShape(QFrame::Box);
    pnlThumbPreview_->setAlignment(Qt::AlignCenter);
    // Without this the label would let its parent show through and a background colour in its
    // palette would not appear.
    pnlThumbPreview_->setAutoFillBackground(true);
    // Created after pnlThumbPreview_ with the same parent, this label lies above it where the two
    // overlap.
    shpSmallThumb_ = new QLabel(preview);
    shpSmallThumb_->setObjectName(QStringLiteral("shpSmallThumb"));
    shpSmallThumb_->setFrameShape(QFrame::Box);
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(preview);
    previewRow->addStretch();
    boxLayout(size)->addLayout(previewRow);
    QPushButton* defaults = addButton(size, "btnThumbDefault", QStringLiteral("Return to default..."));
    row(boxLayout(size), {defaults});
    connect(defaults, &QPushButton::clicked, this, &OptionsDialog::resetThumbnailSize);
}

// The page is built in full although buildPages hides and disables its tab, so its members are
// valid for code that fills or reads them.
void OptionsDialog::buildSecurityPage()
{
    QWidget* page = addPage("tbsSecurity", QStringLiteral("Security"), 0);
    QGroupBox* password = addGroup(page, "grpPassword", QStringLiteral("Password"));
    chkUsePassword_ = addCheck(password, "chkUsePassword", QStringLiteral("Prompt for password on open/start-up"));
    QPushButton* change = addButton(password, "ChangePWbtn", QStringLiteral("Change Password..."));
    row(boxLayout(password), {change});
    // Created directly, not through addCheck, which would put it on a line by itself; here it
    // shares the line with the edit and the browse button.
    chkafterpw_ = new QCheckBox(QStringLiteral("After password run.."), password);
    chkafterpw_->setObjectName(QStringLiteral("chkafterpw"));
    edtafterpw_ = addEdit(password, "edtafterpw");
    QPushButton* browse = addButton(password, "btnBrowseAfterPW", QStringLiteral("Browse..."));
    row(boxLayout(password), {chkafterpw_, edtafterpw_, browse}, false);
    connect(change, &QPushButton::clicked, this, &OptionsDialog::changePassword);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString program = askProgram();
        // An empty answer from askProgram leaves the path entered earlier untouched.
        if (!program.isEmpty())
            edtafterpw_->setText(program);
    });

    QGroupBox* falseExtensions = addGroup(page, "grpFalseExtension", QStringLiteral("False Extension"));
    chkfalseext_ = addCheck(falseExtensions, "chkfalseext",
                            QStringLiteral("Also support images with the following false extensions:"));
    // Plain caption text that is not derived from any list, so a change of the supported
    // extensions has to be repeated here by hand.
    boxLayout(falseExtensions)->addWidget(new QLabel(QStringLiteral(".klv, .vrl, .tvn, .x, .xxx"), falseExtensions));
    btnfilerenamer_ = addButton(falseExtensions, "btnfilerenamer", QStringLiteral("File Renamer..."));
    row(boxLayout(falseExtensions), {btnfilerenamer_});
    connect(btnfilerenamer_, &QPushButton::clicked, this, &OptionsDialog::runExtensionRenamer);
}

void OptionsDialog::buildEmailPage()
{
    QWidget* page = addPage("tbsEmailing", QStringLiteral("E-mailing"), 811);
    QGroupBox* sending = addGroup(page, "grpSendingEmail", QStringLiteral("Sending E-mail"));
    chkConvertEmail_ = addCheck(sending, "chkConvertEmail", QStringLiteral("Convert pictures to JPEG before sending"));
    chkEmailmin_ = new QCheckBox(QStringLiteral("Only when the image is greater than "), sending);
    chkEmailmin_->setObjectName(QStringLiteral("chkEmailmin"));
    // Accepts 1 to 1000000 KB in arrow steps of 10, so the first click upwards from 100 gives 110.
    spnemailmin_ = addSpin(sending, "spnemailmin", 1, 1000000, 10);
    spnemailmin_->setValue(100);
    lblKB_ = new QLabel(QStringLiteral("KB"), sending);
    row(boxLayout(sending), {chkEmailmin_, spnemailmin_, lblKB_});
    chkEmailSize_ = new QCheckBox(QStringLiteral("Limit the picture size to"), sending);
    chkEmailSize_->setObjectName(QStringLiteral("chkEmailSize"));
    // Index 3, the last, is the custom size, to which the two spin boxes further down belong.
    cmbConvertEmailSize_ = addCombo(sending, "cmbConvertEmailSize",
                                    {QStringLiteral("Half screen size"), QStringLiteral("3/4 screen size"),
                                     QStringLiteral("Screen size"), QStringLiteral("Custom size")});
    row(boxLayout(sending), {chkEmailSize_, cmbConvertEmailSize_});
    lblCustomSize_ = new QLabel(QStringLiteral("Custom Size:"), sending);
    // Both sides go from 100 to 10000 in steps of 100, starting at 800 by 600.
    spnEmailCustomSizeX_ = addSpin(sending, "spnEmailCustomSizeX", 100, 10000, 100);
    spnEmailCustomSizeY_ = addSpin(sending, "spnEmailCustomSizeY", 100, 10000, 100);
    spnEmailCustomSizeX_->setValue(800);
    spnEmailCustomSizeY_->setValue(600);
    // Kept in reading order, so that the finished line reads "Custom Size: 800 (w) x 600 (h)". The
    // array lets code treat the three small labels together.
    lblCustomParts_ = {new QLabel(QStringLiteral("(w)"), sending), new QLabel(QStringLiteral("x"), sending),
                       new QLabel(QStringLiteral("(h)"), sending)};
    row(boxLayout(sending), {lblCustomSize_, spnEmailCustomSizeX_, lblCustomParts_[0], lblCustomParts_[1],
                             spnEmailCustomSizeY_, lblCustomParts_[2]});
}

void OptionsDialog::buildOtherPage()
{
    QWidget* page = addPage("tbsOther", QStringLiteral("Other"), 812);
    QGroupBox* editor = addGroup(page, "grpExternalEditor", QStringLiteral("External Editor"));
    ViewerEdit_ = addEdit(editor, "ViewerEdit");
    QPushButton* browseEditor = addButton(editor, "btnBrowseEditor", QStringLiteral("Browse..."));
    row(boxLayout(editor), {ViewerEdit_, browseEditor}, false);
    addCheck(editor, "chkLaunch16bitNames", QStringLiteral("Use 16 bit (8.3) filenames when launching"));
    connect(browseEditor, &QPushButton::clicked, this, [this] {
        const QString program = askProgram();
        if (!program.isEmpty())
            ViewerEdit_->setText(program);
    });

    QGroupBox* start = addGroup(page, "grpStartupFolder", QStringLiteral("Startup Folder"));
    // The two radio buttons exclude each other because they share the parent group box; lying in
    // different layouts makes no difference. Moving one to another parent would end that.
    Savelastrdb_ = new QRadioButton(QStringLiteral("Remember folder from previous Session"), start);
    Savelastrdb_->setObjectName(QStringLiteral("Savelastrdb"));
    boxLayout(start)->addWidget(Savelastrdb_);
    defaultdirrdb_ = new QRadioButton(QStringLiteral("Default to:"), start);
    defaultdirrdb_->setObjectName(QStringLiteral("defaultdirrdb"));
    Defaultdiredit_ = addEdit(start, "Defaultdiredit");
    QPushButton* browseFolder = addButton(start, "btnBrowseDefaultDir", QStringLiteral("Browse..."));
    row(boxLayout(start), {defaultdirrdb_, Defaultdiredit_, browseFolder}, false);
    // clicked comes from the user alone, not from setChecked in code. Whatever checks one of these
    // buttons in code has to call enableStartFolder itself.
    connect(Savelastrdb_, &QRadioButton::clicked, this, &OptionsDialog::enableStartFolder);
    connect(defaultdirrdb_, &QRadioButton::clicked, this, &OptionsDialog::enableStartFolder);
    connect(browseFolder, &QPushButton::clicked, this, &OptionsDialog::browseForStartFolder);

    QGroupBox* other = addGroup(page, "grpOtherOther", QStringLiteral("Other"));
    chkcancancel_ = addCheck(other, "chkcancancel", QStringLiteral("Selecting new image cancels loading of current image"));
    addCheck(other, "chkusemousewheel", QStringLiteral("Enable support for Wheel Mouse navigation"));
    // buildPages hides this box again, finding it by this object name.
    addCheck(other, "chkAdvancedFunctionsAvailable", QStringLiteral("Display advanced functions"));
    QPushButton* resetWarnings = addButton(other, "btnResetWarnings", QStringLiteral("Reset all Warnings and Tips"));
    row(boxLayout(other), {resetWarnings});
    connect(resetWarnings, &QPushButton::clicked, this, &OptionsDialog::resetReminders);
}

// Most signals connected here also fire when code changes a control, so filling the dialog runs
// these handlers as well. They stay silent when the new value equals the old one; a dependent
// state that must hold from the start cannot rest on them alone.
void OptionsDialog::connectHandlers()
{
    // The colour box follows the tick directly: enabled while the override is checked, greyed
    // after it is unchecked.
    connect(chkbgcolour_, &QCheckBox::toggled, cmbbgcolour_, &QWidget::setEnabled);
    connect(trckgifmultiplier_, &QSlider::valueChanged, this,
            [this](int position) { edtgifmultiplier_->setText(QString::number(position) + QStringLiteral(" ms")); });
    // Routes the slider's events through eventFilter of the dialog before the slider handles them.
    trckgifmultiplier_->installEventFilter(this);
    connect(QualityTrack_, &QSlider::valueChanged, this,
            [this](int position) { EdtalwaysuseJPEGcomp_->setText(QString::number(position)); });
    // The delay handler runs at every step while the slider is dragged, not just on release, and
    // also when code moves the slider to a different value.
    connect(DelayTrack_, &QSlider::valueChanged, this, &OptionsDialog::applySlideshowDelay);
    // Both sliders lead to the same handler, so changing the two in code runs it twice, the first
    // time with the new value of one and the old value of the other.
    connect(trkThumbWidth_, &QSlider::valueChanged, this, &OptionsDialog::previewThumbnailSize);
    connect(trkThumbHeight_, &QSlider::valueChanged, this, &OptionsDialog::previewThumbnailSize);
    // One handler serves the three boxes and the size list below, so it has to work out the
    // enabled state from all of them, whichever one changed.
    for (QCheckBox* box : {chkConvertEmail_, chkEmailmin_, chkEmailSize_})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::enableEmailControls);
    connect(cmbConvertEmailSize_, &QComboBox::currentIndexChanged, this, &OptionsDialog::enableEmailControls);
}

} // namespace quiv
