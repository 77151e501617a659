// The left panel's saved width comes back once the window has its saved
// size, and the picture pane keeps a usable width however wide the panel was
// made, in this layout or another.

#include "browser/support/MainWindowFixture.h"

#include "platform/RegistryStore.h"

#include <QSplitter>

namespace quiv {
namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Tovane\\Quiv Viewer");

class SavedPanelsTest : public test::MainWindowFixture {
protected:
    void SetUp() override {}

    // Starts a window as the last close left its width and panel width.
    void startWith(int windowWidth, int panelWidth)
    {
        if (window)
            window->close();
        window.reset();
        const auto store = [](const char* name, int value) {
            RegistryStore::writeString(HKEY_CURRENT_USER, kKey, QLatin1String(name), QString::number(value));
        };
        store("FRWidth", windowWidth);
        store("FRHeight", 700);
        store("FileGridWidth", panelWidth);
        MainWindowFixture::SetUp();
    }

    QList<int> panelSizes() const { return window->findChild<QSplitter*>(QStringLiteral("splMain"))->sizes(); }
};

TEST_F(SavedPanelsTest, TheSavedPanelWidthComesBackAndThePaneKeepsAUsableWidth)
{
    struct Case {
        int windowWidth;
        int panelWidth;
        int expectedPanel; // 0: whatever leaves the pane a third of the room
    };
    for (const Case& c : {Case{1000, 300, 300}, Case{1020, 650, 650}, Case{1020, 850, 0}, Case{1000, 1000, 0}}) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " / " << c.panelWidth);
        startWith(c.windowWidth, c.panelWidth);
        ASSERT_EQ(window->width(), c.windowWidth);
        const QList<int> sizes = panelSizes();
        ASSERT_EQ(sizes.size(), 2);
        if (c.expectedPanel != 0) {
            EXPECT_EQ(sizes[0], c.expectedPanel);
        }
        // A third of a window of about 1000 pixels, less the splitter's handle.
        EXPECT_GE(sizes[1], 320);
        EXPECT_GE(window->ImagePanel()->width(), 320);
    }
}

} // namespace
} // namespace quiv
