// Reaching a main-window command the way a user does: through its menu, its toolbar button, the right-click
// menu of the thumbnails or the folder tree, or its key; and answering the real dialogs it opens.
#pragma once

#include "browser/mainwindow/MainWindow.h"
#include "browser/thumbnails/ThumbnailGrid.h"
#include "dialogs/widgets/InputDialog.h"
#include "dialogs/files/OverwriteDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quiv::test {

enum class RoadKind { Menu, Toolbar, ThumbnailMenu, FolderMenu, Key };

struct Road {
    RoadKind kind;
    const char* name = "";  // the action's object name; for a submenu item, its caption
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* submenu = nullptr;  // the object name of the submenu's own action
};

inline std::string describe(const Road& road)
{
    switch (road.kind) {
    case RoadKind::Menu:
        return std::string("menu ") + road.name;
    case RoadKind::Toolbar:
        return std::string("toolbar ") + road.name;
    case RoadKind::ThumbnailMenu:
        return std::string("thumbnail right-click ") + (road.submenu ? road.submenu + std::string(" > ") : "")
               + road.name;
    case RoadKind::FolderMenu:
        return std::string("folder right-click ") + road.name;
    case RoadKind::Key:
        return "key " + QKeySequence(road.key | road.modifiers).toString().toStdString();
    }
    return {};
}

// Every menu that shows `action`, outermost first, opened as the user opens them.
inline void openMenusOf(QAction* action)
{
    QList<QMenu*> chain;
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            for (QMenu* m = menu; m; m = qobject_cast<QMenu*>(m->menuAction()->associatedObjects().value(0)))
                chain.prepend(m);
            break;
        }
    for (QMenu* menu : chain)
        emit menu->aboutToShow();
}

inline QAction* menuItem(QMenu* menu, const Road& road)
{
    QMenu* within = menu;
    if (road.submenu) {
        QAction* holder = menu->findChild<QAction*>(QLatin1String(road.submenu));
        if (!holder || !holder->menu())
            return nullptr;
        EXPECT_TRUE(holder->isEnabled()) << road.submenu << " is greyed";
        within = holder->menu();
        emit within->aboutToShow();
        for (QAction* item : within->actions())
            if (item->text() == QLatin1String(road.name))
                return item;
        return nullptr;
    }
    return within->findChild<QAction*>(QLatin1String(road.name));
}

// The key sent the way the platform sends it: pressed and released on the focused control.
inline void pressKey(MainWindow& window, int key, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target ? target.data() : &window, &release);
}

// Reaches the command; false, with a failure recorded, when the user could not
// (no such item, greyed or hidden).
inline bool reach(MainWindow& window, const Road& road)
{
    switch (road.kind) {
    case RoadKind::Menu: {
        QAction* command = window.action(QLatin1String(road.name));
        if (!command)
            return ADD_FAILURE() << "no command " << road.name, false;
        openMenusOf(command);
        if (!command->isEnabled() || !command->isVisible())
            return ADD_FAILURE() << road.name << " is greyed or hidden in its menu", false;
        command->trigger();
        return true;
    }
    case RoadKind::Toolbar: {
        QAction* command = window.action(QLatin1String(road.name));
        QToolButton* button = nullptr;
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(command)); tool && bar->isVisible())
                button = tool;
        if (!button || !button->isVisible() || !button->isEnabled())
            return ADD_FAILURE() << road.name << " is no enabled button on a shown toolbar", false;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        return true;
    }
    case RoadKind::ThumbnailMenu:
    case RoadKind::FolderMenu: {
        QMenu* menu = road.kind == RoadKind::ThumbnailMenu ? window.fileListMenu() : window.PopDir();
        if (road.kind == RoadKind::ThumbnailMenu) {
            ThumbnailGrid* grid = window.ThumbGrid();
            const QPoint at = grid->cellRect(grid->GetCurrentIndex()).center();
            QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        } else {
            QTreeView* tree = window.DirBox();
            const QPoint at = tree->visualRect(tree->currentIndex()).center();
            emit tree->customContextMenuRequested(at);
        }
        if (!menu->isVisible())
            return ADD_FAILURE() << "the right-click menu did not open", false;
        QAction* item = menuItem(menu, road);
        const bool usable = item && item->isEnabled() && item->isVisible();
        menu->hide();
        if (!usable)
            return ADD_FAILURE() << road.name << " is missing or greyed in the right-click menu", false;
        item->trigger();
        return true;
    }
    case RoadKind::Key:
        pressKey(window, road.key, road.modifiers);
        return true;
    }
    return false;
}

// Runs `answer` on the next modal dialog of type Dialog once it is on screen,
// from inside its own event loop; `answered` tells whether it came.
template <typename Dialog>
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer_.stop();
            answered_ = true;
            answer_(*dialog);
        });
        timer_.start();
    }

    bool answered() const { return answered_; }

private:
    std::function<void(Dialog&)> answer_;
    QTimer timer_;
    bool answered_ = false;
};

// The program's own overwrite dialog and input box answer the questions while
// the guard lives, as they do in the running program.
class ScopedRealDialogs {
public:
    ScopedRealDialogs()
    {
        installOverwriteQuestions(std::make_unique<OverwriteDialogQuestions>());
        installInputAnswers(std::make_unique<InputDialogAnswers>());
    }
    ~ScopedRealDialogs()
    {
        installOverwriteQuestions(nullptr);
        installInputAnswers(nullptr);
    }
    ScopedRealDialogs(const ScopedRealDialogs&) = delete;
    ScopedRealDialogs& operator=(const ScopedRealDialogs&) = delete;
};

// Runs `answer` on the modal dialog that the next turn of the event loop
// finds. Any other modal dialog there is closed and the test fails with
// `otherwise`; `shown` tells whether the expected dialog came.
template <typename Dialog>
void answerDialogOnNextTurn(QObject* context, bool& shown, const char* otherwise,
                            std::function<void(Dialog&)> answer)
{
    QTimer::singleShot(0, context, [&shown, otherwise, answer] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            ADD_FAILURE() << otherwise;
            return;
        }
        shown = true;
        answer(*dialog);
    });
}

// A click on a dialog's button, as the user makes it.
inline void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace quiv::test
