// The file associations window AssociationsDialog: per group of picture types, this program or the previous handler.

#include "dialogs/settings/AssociationsDialog.h"

#include "browser/mainwindow/Settings.h"
#include "foundation/core/AppCaption.h"
#include "platform/DesktopEntry.h"
#include "platform/Prompts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quiv {

namespace {

// The window offers two radio buttons for each group of picture types, one for this program and
// one for the handler found before. The constructor builds the rows in the order of
// FileAssociations::rows(), and readAssociations then sets captions and choices. OK and Set All
// both write through writeAssociations, but close with different results. The entries of rows_ and
// of FileAssociations::rows() are matched by index alone, so their order and number must stay the
// same. Exceptions from reading or writing end here as a warning to the user.
const QString kOwnCaption = QStringLiteral("Quiv Viewer");

// Users know the programs by the names their menus show, not by desktop file ids.
QString handlerName(const QString& desktopFileId)
{
    // An id for which no name is found is shown as it is, so the button does not end up with an
    // empty caption.
    const QString name = installedEntryName(desktopFileId);
    return name.isEmpty() ? desktopFileId : name;
}

void warn(const QString& text)
{
    tell(appCaption(), text, PromptIcon::Warning);
}

} // namespace

AssociationsDialog::AssociationsDialog(const QString& programFile, Settings* settings, QWidget* parent)
    : QDialog(parent), associations_(programFile), settings_(settings)
{
    setObjectName(QStringLiteral("dlgAssociations"));
    setWindowTitle(QStringLiteral("Quiv Viewer Image Associations"));
    auto* explanation = new QLabel(QStringLiteral("Please choose the applications that are associated with your image "
                                                  "formats.  The application that you select will be used to display "
                                                  "files of that type when you open them from your file manager or desktop."),
                                   this);
    explanation->setWordWrap(true);

    auto* grid = new QGridLayout;
    for (const AssociationRow& row : FileAssociations::rows()) {
        Row controls;
        controls.label = new QLabel(row.label, this);
        controls.own = new QRadioButton(kOwnCaption, this);
        controls.own->setProperty("Tag", 7);
        controls.other = new QRadioButton(this);
        controls.other->setProperty("Tag", 9);
        // Radio buttons with the same parent normally exclude one another. All rows share this
        // window as parent, so without a group per row a choice in one row would clear the others.
        auto* group = new QButtonGroup(this);
        group->addButton(controls.own);
        group->addButton(controls.other);
        const int line = grid->rowCount();
        grid->addWidget(controls.label, line, 0);
        grid->addWidget(controls.own, line, 1);
        grid->addWidget(controls.other, line, 2);
        rows_.push_back(controls);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QPushButton* setAll = buttons->addButton(QStringLiteral("Set All"), QDialogButtonBox::ActionRole);
    setAll->setObjectName(QStringLiteral("btnSetAll"));
    buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole)->setEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(explanation);
    column->addLayout(grid);
    column->addWidget(buttons);

    // The buttons are connected by their own clicked signals. The box's accepted() and rejected()
    // are left unconnected, so a click is handled once.
    connect(ok, &QPushButton::clicked, this, &AssociationsDialog::saveAssociations);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(setAll, &QPushButton::clicked, this, &AssociationsDialog::associateAll);
    // Comes last, since it fills the rows built above; until then the second button of a row has
    // no caption and neither is chosen.
    readAssociations();
}

void AssociationsDialog::readAssociations()
{
    try {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // The first type of a group stands for the whole group when reading, while
            // writeAssociations writes every type. A group whose types differ is thus shown by its
            // first one, and OK makes them alike.
            const auto state = associations_.ReadAssociation(FileAssociations::rows()[i].mimeTypes.first());
            // The previous handler is captioned even when this program holds the type, so the user
            // can see what the other choice would give back.
            rows_[i].other->setText(handlerName(state.previous));
            (state.own ? rows_[i].own : rows_[i].other)->setChecked(true);
        }
    } catch (const std::exception&) {
        warn(QStringLiteral("An error was encountered whilst reading the file association information from your "
                            "registry file"));
    }
}

// Returns false after an exception, once the user has been warned. Calls made before the failing
// one are not undone here.
bool AssociationsDialog::writeAssociations()
{
    // Stands outside the try block, so the flag is set even if the writing below fails. The
    // settings pointer may be null.
    if (settings_)
        settings_->setFlag(Setting::AllowDoubleClick, true);
    try {
        // Done once, before any type is assigned to the program.
        associations_.RegisterFileClass();
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            for (const QString& type : FileAssociations::rows()[i].mimeTypes)
                associations_.WriteAssociation(type, rows_[i].own->isChecked());
        }
        return true;
    } catch (const std::exception&) {
        warn(QStringLiteral("An error was encountered whilst writing the file association information to your "
                            "registry file"));
        return false;
    }
}

// The window closes whatever writeAssociations returns, because a failure has already been
// reported there.
void AssociationsDialog::saveAssociations()
{
    writeAssociations();
    accept();
}

void AssociationsDialog::associateAll()
{
    // Checking one button clears its partner through the row's group, so writeAssociations then
    // finds own checked in each row.
    for (const Row& row : rows_)
        row.own->setChecked(true);
    writeAssociations();
    // The result 8 differs from Accepted (1) and Rejected (0), so a caller can tell Set All from
    // OK and Cancel.
    done(kSetAllResult);
}

} // namespace quiv
