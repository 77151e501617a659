// The reminder box, the progress reports, the full-screen thumbnail view and
// the shortened list entries.

#include "browser/support/ImageDisplayFixture.h"

#include "browser/listing/PathShortening.h"
#include "browser/mainwindow/ProgressDialog.h"
#include "browser/thumbnails/FullScreenThumbnailView.h"
#include "browser/mainwindow/WarningDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiv {
namespace {

class SmallWindowsTest : public test::ImageDisplayFixture {};

TEST_F(SmallWindowsTest, TheReminderReturnsTheStateOfItsCheckBox)
{
    QString heading;
    QString text;
    // The handler has to be registered before the call that opens the box, because that call
    // returns only after the box has been answered. The label texts are copied out while the box
    // is open and compared afterwards.
    answerNextDialog<WarningDialog>([&](WarningDialog& box) {
        heading = box.headingLabel()->text();
        text = box.warningLabel()->text();
        // isVisibleTo tells whether the check box would show along with its parent, so the answer
        // does not depend on the box being on screen yet.
        EXPECT_FALSE(box.remindAgainCheckBox()->isVisibleTo(&box));
        box.okButton()->click();
    });
    EXPECT_TRUE(window->showReminderWarning(QStringLiteral("Full Screen Mode"), QStringLiteral("Just like..."), false))
        << "a hidden box stays checked";
    EXPECT_EQ(heading, QStringLiteral("Full Screen Mode"));
    EXPECT_EQ(text, QStringLiteral("Just like..."));

    // No button is pressed here: the click on the check box alone has to end the box and make the
    // call return false.
    answerNextDialog<WarningDialog>([](WarningDialog& box) { box.remindAgainCheckBox()->click(); });
    EXPECT_FALSE(window->showReminderWarning(QStringLiteral("h"), QStringLiteral("t"), true))
        << "clearing the box closes it at once";
}

TEST_F(SmallWindowsTest, TheReminderGrowsForALongTextAndKeepsItsButtonsBelowIt)
{
    const QString longText = QStringLiteral("A reminder of many words. ").repeated(12);
    answerNextDialog<WarningDialog>([&](WarningDialog& box) {
        QLabel* text = box.warningLabel();
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // smaller label would cut off the last lines.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_GE(box.okButton()->y(), text->geometry().bottom());
        EXPECT_GE(box.remindAgainCheckBox()->y(), text->geometry().bottom());
        // The box must grow together with the label, or the button pushed down by the text would
        // end up outside it.
        EXPECT_LE(box.okButton()->geometry().bottom(), box.height());
        box.okButton()->click();
    });
    window->showReminderWarning(QStringLiteral("Heading"), longText, true);
}

TEST_F(SmallWindowsTest, ProgressShowsPercentagesAndIgnoresReportsWithoutSteps)
{
    QProgressBar* gauge = window->pbrload();
    window->showProgressState(true, false, 3, 7, QString());
    // The percentage is cut, not rounded: 3 * 100 / 7 is 42.86 and shows as 42.
    EXPECT_EQ(gauge->value(), 42);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_EQ(window->progressWindow(), nullptr) << "not asked for the window";

    struct Case {
        int current;
        int total;
    };
    // A report counts only with a positive total and a current step from 1 up to that total. These
    // four break that rule in turn, with no total, step zero, a step past the end and a negative
    // total. The gauge keeps its 42 and no window opens, although the second argument asks for
    // one.
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{8, 7}, Case{2, -3}}) {
        window->showProgressState(true, true, c.current, c.total, QStringLiteral("ignored"));
        EXPECT_EQ(gauge->value(), 42) << c.current << " of " << c.total;
        EXPECT_EQ(window->progressWindow(), nullptr);
    }

    window->showProgressState(true, true, 1, 4, QStringLiteral("Copying files"));
    // Ends the test if there is no window, since the lines below dereference the pointer.
    ASSERT_NE(window->progressWindow(), nullptr);
    EXPECT_EQ(window->progressWindow()->messageLabel()->text(), QStringLiteral("Copying files"));
    EXPECT_EQ(window->progressWindow()->Gauge()->value(), 25);
    ProgressDialog* first = window->progressWindow();
    window->showProgressState(true, true, 4, 4, QStringLiteral("Done"));
    EXPECT_EQ(window->progressWindow(), first) << "one window at a time";
    EXPECT_EQ(first->Gauge()->value(), 100);

    // Hiding works with 0 of 0 too, so the rule about valid steps applies only while progress is
    // being shown. It closes the window and resets the gauge to 0.
    window->showProgressState(false, true, 0, 0, QString());
    EXPECT_EQ(window->progressWindow(), nullptr);
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(gauge->value(), 0);
}

TEST_F(SmallWindowsTest, TheProgressWindowWaitsForItsSetting)
{
    window->settings().setFlag(Setting::ShowDlgProgress, false);
    // The setting holds back only the separate window; the gauge in the main window still moves to
    // 50 for step 1 of 2.
    window->showProgressState(true, true, 1, 2, QStringLiteral("m"));
    EXPECT_EQ(window->progressWindow(), nullptr);
    EXPECT_EQ(window->pbrload()->value(), 50);
}

TEST(ThumbViewTest, TheViewBorrowsTheGridAndGivesItBack)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* before = new QLabel(QStringLiteral("before"), &panel);
    auto* grid = new QLabel(QStringLiteral("grid"), &panel);
    grid->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(before);
    layout->addWidget(grid);
    panel.show();

    // Declared ahead of the view because its callbacks hold references to them.
    std::vector<int> downs;
    std::vector<int> ups;
    int shows = 0;
    {
        // The view becomes the parent of the grid for as long as it lives. Its destructor has to
        // hand the grid back, because Qt deletes the children of a destroyed widget.
        FullScreenThumbnailView view(grid, {[&](QKeyEvent* key) { downs.push_back(key->key()); },
                                  [&](QKeyEvent* key) { ups.push_back(key->key()); }, [&] { ++shows; }});
        EXPECT_EQ(grid->parentWidget(), &view);
        view.show();
        // keyClick sends a press and a release, so the arrow key appears once in each list. The
        // letter reaches no callback, and the space bar raises the show count without being listed
        // as a key.
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_A);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(downs, std::vector<int>{Qt::Key_Right});
        EXPECT_EQ(ups, std::vector<int>{Qt::Key_Right});
        EXPECT_EQ(shows, 1);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_FALSE(view.isVisible()) << "Esc ends the view";
    }
    EXPECT_EQ(grid->parentWidget(), &panel);
    // indexOf would give -1 if the grid had only got its parent back without rejoining the layout.
    EXPECT_EQ(layout->indexOf(grid), 1) << "back in its place";
}

TEST(PathShorteningTest, FoldersGoFromTheFront)
{
    const QFontMetrics metrics(QApplication::font());
    const QString path = QStringLiteral("/Photos/2003/Holiday/img.jpg");
    const QStringList steps = {QStringLiteral("/Photos/2003/Holiday/img.jpg"),
                               QStringLiteral("/.../2003/Holiday/img.jpg"),
                               QStringLiteral("/.../Holiday/img.jpg"),
                               QStringLiteral("/.../img.jpg"),
                               QStringLiteral(".../img.jpg"),
                               QStringLiteral("img.jpg")};
    // Each step is tried with exactly its own measured width, so a text as wide as the limit still
    // fits. Measuring keeps the test independent of the font in use.
    for (const QString& step : steps)
        EXPECT_EQ(MinimizePathName(metrics, path, metrics.horizontalAdvance(step)), step);
    EXPECT_EQ(MinimizePathName(metrics, path, 1), QStringLiteral("img.jpg")) << "the name itself is never cut";
    // Without metrics nothing can be measured, so the path comes back whole even for a width of 0.
    EXPECT_EQ(MinimizePathName(nullptr, path, 0), path);
}

} // namespace
} // namespace quiv
