/*
 * These tests check a combo box that keeps three things in step: the selected item, a colour value
 * and an HTML text. They drive it through its setters, through an imitated user choice, and
 * through the custom item, whose dialog is either answered by a subclass or really opened and
 * closed by a timer. The last tests read rendered pixels to check the closed box and the list's
 * delegate. Expected indexes such as 3 for white and 7 for red depend on the order of the colour
 * table.
 */
#include "foundation/widgets/ColorPickerBox.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace quiv {
namespace {

// Answers the colour dialog from the test instead of showing it.
class ScriptedColorBox : public ColorPickerBox {
public:
    std::optional<QColor> answer;
    int asked = 0;
    QColor askedWith;

protected:
    // Replacing this virtual call keeps the modal dialog from blocking the test. An empty answer
    // stands for a cancelled dialog, which is also the starting state.
    std::optional<QColor> chooseCustomColor(const QColor& initial) override
    {
        ++asked;
        askedWith = initial;
        return answer;
    }
};

// QComboBox does not emit activated when the index is set from code, so the signal is emitted by
// hand. The index moves first because a user's choice has already changed it when the signal
// arrives.
void chooseItem(ColorPickerBox& box, int index)
{
    box.setCurrentIndex(index);
    emit box.activated(index);
}

TEST(ColorPickerBoxTest, StartsBlackWithSeventeenItems)
{
    ColorPickerBox box;
    EXPECT_EQ(box.count(), 17);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.colorValue(), QColor(Qt::black));
    EXPECT_EQ(box.htmlColor(), "#000000");
    EXPECT_EQ(box.width(), 120);
    EXPECT_EQ(box.itemText(7), "Red");
    EXPECT_EQ(box.itemText(ColorPickerBox::kCustomItem), "Custom...");
}

// The kept text and the colour can differ: "#GG0000" cannot be read and selects white, yet the
// text stays. Lower case is stored as upper case, and an empty text becomes black's "#000000".
TEST(ColorPickerBoxTest, HtmlTextsSelectTheirColour)
{
    ColorPickerBox box;
    const struct {
        const char* text;
        int item;
        QColor color;
        const char* stored;
    } cases[] = {
        {"#ff0000", 7, QColor(255, 0, 0), "#FF0000"},
        {"#000080", 4, QColor(0, 0, 128), "#000080"},
        {"#FFFFFF", 3, QColor(255, 255, 255), "#FFFFFF"},
        {"", 0, QColor(0, 0, 0), "#000000"},
        {"#GG0000", 3, QColor(255, 255, 255), "#GG0000"},
        {"#12", 3, QColor(255, 255, 255), "#12"},
        {"#123456", ColorPickerBox::kCustomItem, QColor(0x12, 0x34, 0x56), "#123456"},
    };
    for (const auto& c : cases) {
        // One box runs through the cases, so each text must also replace the selection left by the
        // one before.
        box.setHtmlColor(c.text);
        EXPECT_EQ(box.currentIndex(), c.item) << c.text;
        EXPECT_EQ(box.colorValue(), c.color) << c.text;
        EXPECT_EQ(box.htmlColor(), c.stored);
    }
}

TEST(ColorPickerBoxTest, AColourOutsideTheTableGoesIntoTheCustomItem)
{
    ColorPickerBox box;
    // In hexadecimal 86, 52, 18 is 56, 34, 12, hence "#563412" below.
    box.setColorValue(QColor(86, 52, 18));
    EXPECT_EQ(box.currentIndex(), ColorPickerBox::kCustomItem);
    EXPECT_EQ(box.htmlColor(), "#563412");
    box.setColorValue(Qt::white);
    EXPECT_EQ(box.currentIndex(), 3) << "white is the table's, never the custom item";
    box.setColorValue(QColor(86, 52, 18));
    EXPECT_EQ(box.currentIndex(), ColorPickerBox::kCustomItem);
}

// Four digits or a blank among the digits give white. Five digits are accepted: in "#01abF" the
// blue channel is read from the lone F, giving 15.
TEST(ColorPickerBoxTest, HtmlConversions)
{
    EXPECT_EQ(ColorPickerBox::ColorToHTML(QColor(1, 171, 254)), "#01ABFE");
    EXPECT_EQ(ColorPickerBox::HTMLToColor("#01abFE"), QColor(1, 171, 254));
    EXPECT_EQ(ColorPickerBox::HTMLToColor("#01ab"), QColor(Qt::white));
    EXPECT_EQ(ColorPickerBox::HTMLToColor("# 1abFE"), QColor(Qt::white));
    EXPECT_EQ(ColorPickerBox::HTMLToColor("#01abF"), QColor(1, 171, 15));
}

TEST(ColorPickerBoxTest, ChoosingAnItemSetsTheColourAndReportsTheChange)
{
    ScriptedColorBox box;
    // The spy has to be connected before the choice, as it records signals from then on.
    QSignalSpy changes(&box, &ColorPickerBox::changed);
    chooseItem(box, 11);
    EXPECT_EQ(box.colorValue(), QColor(0, 255, 0));
    EXPECT_EQ(box.htmlColor(), "#00FF00");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(box.asked, 0);
}

TEST(ColorPickerBoxTest, TheCustomItemAsksAndCancellingKeepsTheColour)
{
    ScriptedColorBox box;
    box.setColorValue(QColor(0, 128, 0));
    chooseItem(box, ColorPickerBox::kCustomItem);
    EXPECT_EQ(box.asked, 1);
    // The dialog is offered the custom item's own colour, still white here, and not the current
    // green: (0, 128, 0) belongs to the table's item 10 and never reached the custom item.
    EXPECT_EQ(box.askedWith, QColor(Qt::white));
    EXPECT_EQ(box.colorValue(), QColor(0, 128, 0));
    // chooseItem had already moved the index to the custom item, so the box itself must go back to
    // item 10 after a cancel.
    EXPECT_EQ(box.currentIndex(), 10);

    box.answer = QColor(10, 20, 30);
    chooseItem(box, ColorPickerBox::kCustomItem);
    EXPECT_EQ(box.colorValue(), QColor(10, 20, 30));
    EXPECT_EQ(box.currentIndex(), ColorPickerBox::kCustomItem);
    EXPECT_EQ(box.htmlColor(), "#0A141E");
}

// This must be called before the dialog opens, since opening blocks until it closes. The timer
// then fires inside the dialog's own event loop; if no modal window is active yet, it arms itself
// again for the next turn.
void rejectColorDialogSoon()
{
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
        else
            rejectColorDialogSoon();
    });
}

// Makes the protected function callable while keeping its real behaviour, unlike the scripted box
// above.
class ColorDialogOpener : public ColorPickerBox {
public:
    std::optional<QColor> open() { return chooseCustomColor(Qt::red); }
};

TEST(ColorPickerBoxTest, TheCustomColoursComeFromTheColourFileAndGoBackToIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("colours.txt");
    ColorDialogOpener box;
    box.setColorFile(file);
    rejectColorDialogSoon();
    // The file does not exist yet, so the built-in colours are loaded, and they are written out
    // even though the dialog is rejected.
    EXPECT_FALSE(box.open());
    EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::white));
    EXPECT_EQ(QColorDialog::customColor(1), QColor(128, 128, 128));
    EXPECT_EQ(QColorDialog::customColor(15), QColor(0, 255, 255));
    const QString saved = QString::fromLatin1(test::readFile(file));
    EXPECT_TRUE(saved.startsWith("ColorA=FFFFFF\nColorB=808080\nColorC=C0C0C0\n")) << saved.toStdString();

    // The digits run blue, green, red: ColorA=0000FF is red at index 0 and ColorC=FF0000 is blue
    // at index 2. The absent ColorB becomes white instead of keeping the grey of the first round.
    test::writeFile(file, "ColorA=0000FF\nColorC=FF0000\n");
    rejectColorDialogSoon();
    box.open();
    EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(1), QColor(Qt::white));
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0, 0, 255));
    EXPECT_TRUE(QString::fromLatin1(test::readFile(file)).startsWith("ColorA=0000FF\nColorB=FFFFFF\nColorC=FF0000\n"));
}

TEST(ColorPickerBoxTest, TheClosedBoxShowsTheSwatchOfItsColour)
{
    ColorPickerBox box;
    box.setShowText(false);
    box.resize(120, 24);
    box.setColorValue(QColor(0, 0, 255));
    const QImage image = box.grab().toImage();
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    // The sample lies three pixels inside the edit field at mid height, clear of the frame that
    // the style draws around it.
    EXPECT_EQ(image.pixelColor(field.left() + 3, field.center().y()), QColor(0, 0, 255));
    EXPECT_EQ(box.itemText(ColorPickerBox::kCustomItem), "...");
}

TEST(ColorPickerBoxTest, ListItemsDrawTheirSwatch)
{
    ColorPickerBox box;
    box.setShowText(false);
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette = box.palette();
    box.itemDelegate()->paint(&painter, option, box.model()->index(7, 0));
    box.setColorValue(QColor(1, 2, 3));
    // This paints over the rectangle used for item 7, so the pixels read below belong to the
    // custom item: swatch at x = 20, dots around x = 80.
    box.itemDelegate()->paint(&painter, option, box.model()->index(ColorPickerBox::kCustomItem, 0));
    // Painting has to end before the image's pixels are read.
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 10), QColor(1, 2, 3));
    EXPECT_NE(image.pixelColor(80, 10), QColor(1, 2, 3)) << "the right half holds the dots";
}

} // namespace
} // namespace quiv
