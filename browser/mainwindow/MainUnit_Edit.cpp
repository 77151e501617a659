// The main window's image editing commands: their buttons and menu items,
// the file popup's "Edit Image" submenu and the progress gauge of editing
// work. The work itself is done by EditCommands.

#include "browser/mainwindow/MainUnit.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>

namespace quiv {
namespace {

struct EditBinding {
    const char* name;
    EditCommand command;
};

// A menu item and a toolbar button with the same EditCommand do the same work. Each name must be
// one that action() knows, since setupEditCommands() connects whatever that returns.
constexpr EditBinding kEditBindings[] = {
    {"mkClipboard", EditCommand::Clipboard},    {"btnclipboard", EditCommand::Clipboard},
    {"btnrotate90", EditCommand::Rotate90},     {"btnrotate270", EditCommand::Rotate270},
    {"mkRotate", EditCommand::Transform},       {"btnrotate", EditCommand::Transform},
    {"mkResize", EditCommand::Resize},          {"btnresize", EditCommand::Resize},
    {"mkCrop", EditCommand::Crop},              {"btncrop", EditCommand::Crop},
    {"mkRemoveRedEye", EditCommand::RedEye},    {"btnRemoveRedEye", EditCommand::RedEye},
};

struct PopupEditItem {
    const char* name;
    const char* caption;
    EditCommand command;
};

constexpr PopupEditItem kPukEffectsItems[] = {
    {"pukrotate90", "Rotate 90 degrees", EditCommand::Rotate90},
    {"pukrotate", "Rotate/Flip...", EditCommand::Transform},
    {"pukresize", "Resize...", EditCommand::Resize},
    {"pukcrop", "Crop...", EditCommand::Crop},
};

} // namespace

// The named actions and Popupfiles_ must exist before this runs. The EditCommands object is made
// first because the edit clicks connected below end in it.
void TfrmMain::setupEditCommands()
{
    editCommands_ = std::make_unique<EditCommands>(*this);
    for (const EditBinding& binding : kEditBindings) {
        // The lambda runs long after the loop has ended, so it captures a copy of the command.
        const EditCommand command = binding.command;
        connect(action(QLatin1String(binding.name)), &QAction::triggered, this,
                [this, command] { imageeditbtnclick(command); });
    }
    QMenu* pukEffects = new QMenu(QStringLiteral("Edit Image"), Popupfiles_);
    pukEffects->setObjectName(QStringLiteral("pukEffects"));
    for (const PopupEditItem& item : kPukEffectsItems) {
        QAction* entry = pukEffects->addAction(QLatin1String(item.caption));
        entry->setObjectName(QLatin1String(item.name));
        const EditCommand command = item.command;
        connect(entry, &QAction::triggered, this, [this, command] { imageeditbtnclick(command); });
    }
    connect(pukEffects->addAction(QStringLiteral("Edit with External Program...")), &QAction::triggered, this,
            &TfrmMain::mkLaunchClick);
    // The submenu goes to the top of the popup. In an empty popup value(0) gives a null action,
    // and insertMenu() then appends.
    Popupfiles_->insertMenu(Popupfiles_->actions().value(0), pukEffects);
    // The state is read afresh each time the popup opens. Disabling the submenu also puts its
    // external program entry out of reach.
    connect(Popupfiles_, &QMenu::aboutToShow, this, [this, pukEffects] {
        pukEffects->setEnabled(!currentFile_.isEmpty() && !loading_ && !pictureUnavailable_);
    });
}

void TfrmMain::imageeditbtnclick(EditCommand command)
{
    editCommands_->imageeditbtnclick(command);
}

void TfrmMain::ConvertPixelGraphicProgress(int step, int maximum)
{
    // Without a positive total there is no percentage to work out, so the gauge stays as it is.
    if (maximum <= 0)
        return;
    // The product is formed in 64 bits because it can exceed an int: step 30000000 of 40000000
    // gives 3000000000, which divided by the maximum is 75.
    pbrload_->setValue(static_cast<int>(std::int64_t{step} * 100 / maximum));
    pbrload_->show();
}

} // namespace quiv
