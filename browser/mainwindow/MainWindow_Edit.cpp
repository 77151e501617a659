// The main window's image editing commands: their buttons and menu items,
// the file popup's "Edit Image" submenu and the progress gauge of editing
// work. The work itself is done by EditCommands.

#include "browser/mainwindow/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

namespace quiv {
namespace {

// Ties the object name of an existing action to the command it runs. Several names may share a
// command: "mkCrop" and "btncrop" both run EditCommand::Crop.
struct EditBinding {
    const char* name;
    EditCommand command;
};

constexpr EditBinding kEditBindings[] = {
    {"mkClipboard", EditCommand::Clipboard},    {"btnclipboard", EditCommand::Clipboard},
    {"btnrotate90", EditCommand::Rotate90},     {"btnrotate270", EditCommand::Rotate270},
    {"mkRotate", EditCommand::Transform},       {"btnrotate", EditCommand::Transform},
    {"mkResize", EditCommand::Resize},          {"btnresize", EditCommand::Resize},
    {"mkCrop", EditCommand::Crop},              {"btncrop", EditCommand::Crop},
    {"mkRemoveRedEye", EditCommand::RedEye},    {"btnRemoveRedEye", EditCommand::RedEye},
};

// The name is used in two ways: in kPukEffectsItems it is the complete object name, in
// kFilterItems only the part after the prefix.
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

// The seven filters: "mk" + name in the Edit menu's Effects submenu, "puk" +
// name in the drop-down menu of the Effects button.
constexpr PopupEditItem kFilterItems[] = {
    {"BCG", "&Brightness, Contrast, Gamma...", EditCommand::BrightnessContrastGamma},
    {"HSV", "&Hue, Saturation, Value...", EditCommand::HueSaturationValue},
    {"RGB", "&Red, Green, Blue...", EditCommand::RedGreenBlue},
    {"GreyScale", "&Grey Scale...", EditCommand::GreyScale},
    {"SharpenImage", "Sh&arpen...", EditCommand::Sharpen},
    {"Smooth", "S&mooth...", EditCommand::Smooth},
    {"Contour", "&Contour...", EditCommand::Contour},
};

} // namespace

// Builds a new menu with its own actions at each call. The prefix keeps the object names apart:
// "mk" and "BCG" give "mkBCG", "puk" and "BCG" give "pukBCG", and both run the same command. The
// window owns the menu.
QMenu* MainWindow::makeFilterMenu(const char* objectName, const char* prefix)
{
    auto* menu = new QMenu(QStringLiteral("Effects"), this);
    menu->setObjectName(QLatin1String(objectName));
    for (const PopupEditItem& item : kFilterItems) {
        QAction* entry = menu->addAction(QLatin1String(item.caption));
        entry->setObjectName(QLatin1String(prefix) + QLatin1String(item.name));
        const EditCommand command = item.command;
        connect(entry, &QAction::triggered, this, [this, command] { runEditCommand(command); });
    }
    return menu;
}

void MainWindow::setupEditCommands()
{
    // Must exist before an action can trigger, as runEditCommand uses it unchecked.
    editCommands_ = std::make_unique<EditCommands>(*this);
    for (const EditBinding& binding : kEditBindings) {
        const EditCommand command = binding.command;
        connect(action(QLatin1String(binding.name)), &QAction::triggered, this,
                [this, command] { runEditCommand(command); });
    }
    // Popupfiles_ is created by setupFileCommands, which therefore has to run before this method.
    // The submenu is owned by that popup.
    QMenu* pukEffects = new QMenu(QStringLiteral("Edit Image"), Popupfiles_);
    pukEffects->setObjectName(QStringLiteral("pukEffects"));
    // The parent menu shows a submenu through its menuAction, which is an object of its own.
    // Naming both lets a lookup by QMenu or by QAction find it.
    pukEffects->menuAction()->setObjectName(QStringLiteral("pukEffects"));
    for (const PopupEditItem& item : kPukEffectsItems) {
        QAction* entry = pukEffects->addAction(QLatin1String(item.caption));
        entry->setObjectName(QLatin1String(item.name));
        const EditCommand command = item.command;
        connect(entry, &QAction::triggered, this, [this, command] { runEditCommand(command); });
    }
    connect(pukEffects->addAction(QStringLiteral("Edit with External Program...")), &QAction::triggered, this,
            &MainWindow::launchSelection);
    // Puts the submenu in front of the first entry. For an empty popup value(0) gives null, and Qt
    // then appends the submenu instead.
    Popupfiles_->insertMenu(Popupfiles_->actions().value(0), pukEffects);
    action(QStringLiteral("mkEffects"))->setMenu(makeFilterMenu("mkEffectsMenu", "mk"));
    QAction* effects = action(QStringLiteral("btnEffects"));
    effects->setMenu(makeFilterMenu("popEffects", "puk"));
    // The cast gives null when the toolbar has no tool button for this action, and the popup mode
    // is then left alone. With InstantPopup a click opens the menu at once instead of triggering
    // the action.
    if (auto* button = qobject_cast<QToolButton*>(tbrediting_->widgetForAction(effects)))
        button->setPopupMode(QToolButton::InstantPopup);
    // Checked at each opening, since the current file and the loading state change while the
    // program runs. Editing needs a file whose picture has finished loading and is available.
    connect(Popupfiles_, &QMenu::aboutToShow, this, [this, pukEffects] {
        pukEffects->setEnabled(!currentFile_.isEmpty() && !loading_ && !pictureUnavailable_);
    });
}

void MainWindow::runEditCommand(EditCommand command)
{
    editCommands_->runEditCommand(command);
}

void MainWindow::ConvertPixelGraphicProgress(int step, int maximum)
{
    // Guards the division below; with no usable maximum the gauge keeps its value and visibility.
    if (maximum <= 0)
        return;
    // The product is formed in 64 bits because step * 100 can exceed an int: step 30000000 gives
    // 3000000000. The division drops the fraction, so step 2 of 3 shows 66.
    pbrload_->setValue(static_cast<int>(std::int64_t{step} * 100 / maximum));
    pbrload_->show();
}

} // namespace quiv
