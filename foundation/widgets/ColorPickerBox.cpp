/*
 * Fills a combo box with fixed colours plus a custom slot and paints the items itself. The colour
 * of an item lives in its kColorRole data, which both the list delegate and paintEvent hand to
 * paintColorItem. A colour change, by property or by the user through userChose, ends in
 * setColorValue, which keeps the current item, colorValue_ and htmlColor_ in step; setHtmlColor
 * then puts its own text back. The custom item goes through the colour dialog, whose custom
 * colours are loaded before it opens and saved after it closes.
 */
#include "foundation/widgets/ColorPickerBox.h"

#include "platform/SaveWhole.h"

#include <QColorDialog>
#include <QFile>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTextStream>

#include <array>
#include <cstdint>

namespace quiv {
namespace {

struct NamedColor {
    std::uint32_t bgr; // blue, green, red from the high byte down
    const char* name;
};

// The order is the item order: rows index this table directly, and "Custom..." must stay at
// kCustomItem. Its white is only a starting value.
constexpr std::array<NamedColor, 17> kColors = {{
    {0x000000, "Black"}, {0x808080, "Gray"},   {0xC0C0C0, "Silver"}, {0xFFFFFF, "White"},   {0x800000, "Navy"},
    {0xFF0000, "Blue"},  {0x800080, "Purple"}, {0x0000FF, "Red"},    {0x000080, "Maroon"},  {0x00FFFF, "Yellow"},
    {0x008000, "Green"}, {0x00FF00, "Lime"},   {0xFFFF00, "Aqua"},   {0xFF00FF, "Fuchsia"}, {0x008080, "Olive"},
    {0x808000, "Teal"},  {0xFFFFFF, "Custom..."},
}};

// The colour dialog's default custom colours, slots B to P; slot A stays empty.
constexpr std::array<std::uint32_t, 15> kDefaultCustomColors = {
    0x808080, 0xC0C0C0, 0xFFFFFF, 0x800000, 0xFF0000, 0x800080, 0xFF00FF, 0x000080,
    0x0000FF, 0x008080, 0x00FFFF, 0x008000, 0x00FF00, 0x808000, 0xFFFF00};

constexpr int kTextWidth = 80;
constexpr int kColorRole = Qt::UserRole;

// Takes the low byte as red: Navy, 0x800000, becomes red 0, green 0, blue 128. Bits above the low
// 24 are ignored.
QColor fromBgr(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

std::uint32_t toBgr(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8
           | static_cast<std::uint32_t>(color.blue()) << 16;
}

// A hexadecimal number of one or two digits, as the colour text gives it.
std::optional<int> hexComponent(const QString& digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    // Each digit shifts the earlier ones up by 16: "1F" gives 1 * 16 + 15 = 31, and a lone "F"
    // gives 15.
    int value = 0;
    for (const QChar c : digits) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// Shared by the drop-down rows and the closed box. With showText, index must be a valid position
// in kColors, because the name is read from there and not from the item text.
void paintColorItem(QPainter& painter, const QRect& rect, const QColor& color, int index, int boxWidth,
                    bool showText, bool selected, bool enabled, const QPalette& palette)
{
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor background = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QColor textColor = enabled ? palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text)
                                     : palette.color(QPalette::Disabled, QPalette::Text);
    const int half = rect.width() / 2;
    painter.fillRect(rect, background);

    QRect swatch;
    // The columns are measured from the box width, not the row's own width. A box 120 wide has its
    // swatch end at x = 40 and its name start 46 pixels right of rect.left(). Without names the
    // swatch fills the row, except for the custom item, which leaves the right half for "...".
    if (showText)
        swatch.setCoords(rect.left() + 4, rect.top() + 1, boxWidth - kTextWidth, rect.bottom() - 1);
    else
        swatch.setCoords(rect.left() + 1, rect.top() + 1,
                         (index == ColorPickerBox::kCustomItem ? rect.right() - half : rect.right()) - 1,
                         rect.bottom() - 1);
    const QColor frame = enabled ? QColor(Qt::black) : textColor;
    // A disabled box fills the swatch with the disabled text colour, so the real colour does not
    // show.
    painter.fillRect(swatch, enabled ? color : textColor);
    painter.setPen(frame);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom, so
    // the rectangle is shrunk to keep the frame on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    QString text;
    QRect textRect;
    if (showText) {
        text = QString::fromLatin1(kColors[static_cast<std::size_t>(index)].name);
        textRect.setCoords(rect.left() + boxWidth - kTextWidth + 6, rect.top(), rect.right(), rect.bottom());
    } else if (index == ColorPickerBox::kCustomItem) {
        text = QStringLiteral("...");
        textRect.setCoords(rect.left() + half + 2, rect.top(), rect.right(), rect.bottom());
    }
    if (text.isEmpty())
        return;
    painter.setPen(textColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

class ColorItemDelegate : public QStyledItemDelegate {
public:
    explicit ColorItemDelegate(ColorPickerBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        paintColorItem(*painter, option.rect, index.data(kColorRole).value<QColor>(), index.row(), box_->width(),
                       box_->showText(), option.state & QStyle::State_Selected, box_->isEnabled(), option.palette);
    }

private:
    // Not owned; the box is also the delegate's QObject parent.
    ColorPickerBox* box_;
};

} // namespace

ColorPickerBox::ColorPickerBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new ColorItemDelegate(this));
    fillItems();
    resize(sizeHint());
    // activated comes from user actions only, so setting a colour from code does not emit
    // changed().
    connect(this, &QComboBox::activated, this, &ColorPickerBox::userChose);
}

QSize ColorPickerBox::sizeHint() const
{
    return {120, QComboBox::sizeHint().height()};
}

void ColorPickerBox::fillItems()
{
    clear();
    // addItem stores its second argument under Qt::UserRole, which is why kColorRole has that
    // value. Item 0 is black, matching the initial colorValue_.
    for (const NamedColor& entry : kColors)
        addItem(QString::fromLatin1(entry.name), fromBgr(entry.bgr));
    setCurrentIndex(0);
}

void ColorPickerBox::setColorValue(const QColor& color)
{
    const QColor rgb = color.toRgb();
    int found = -1;
    // The first match wins, so white selects "White" at 3 even while the custom item is white too.
    // The custom item is searched as well, so setting its present colour again finds it. rgb()
    // leaves alpha out of the comparison.
    for (int i = 0; i < count() && found < 0; ++i) {
        if (itemData(i, kColorRole).value<QColor>().rgb() == rgb.rgb())
            found = i;
    }
    if (found < 0) {
        setItemData(kCustomItem, rgb, kColorRole);
        found = kCustomItem;
    }
    setCurrentIndex(found);
    colorValue_ = rgb;
    htmlColor_ = ColorToHTML(rgb);
    update();
}

void ColorPickerBox::setHtmlColor(const QString& text)
{
    QString upper = text.left(255).toUpper();
    if (upper.isEmpty())
        upper = QStringLiteral("#000000");
    const QColor color = HTMLToColor(upper);
    if (color.rgb() != colorValue_.rgb())
        setColorValue(color);
    // Must come last, because setColorValue overwrites htmlColor_ with the normalised form.
    // Writing "red" shows white, since "RED" has no characters for green, yet the property reads
    // back "RED".
    htmlColor_ = upper;
}

void ColorPickerBox::setShowText(bool on)
{
    showText_ = on;
    setItemText(kCustomItem, on ? QStringLiteral("Custom...") : QStringLiteral("..."));
    update();
}

QString ColorPickerBox::ColorToHTML(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The first character is skipped unread and anything after the seventh is ignored. "#1A2B3" gives
// 26, 43 and 3, because a single digit is enough for the last part.
QColor ColorPickerBox::HTMLToColor(const QString& text)
{
    const auto red = hexComponent(text.mid(1, 2));
    const auto green = hexComponent(text.mid(3, 2));
    const auto blue = hexComponent(text.mid(5, 2));
    if (!red || !green || !blue)
        return Qt::white;
    return QColor(*red, *green, *blue);
}

void ColorPickerBox::userChose(int index)
{
    // The current item has already moved to the custom one here, so a cancelled dialog needs
    // setColorValue to select the old item again.
    if (index == kCustomItem) {
        const auto chosen = chooseCustomColor(itemData(kCustomItem, kColorRole).value<QColor>());
        // Cancelled: the box goes back to showing the colour it holds.
        setColorValue(chosen.value_or(colorValue_));
    } else if (index >= 0) {
        setColorValue(itemData(index, kColorRole).value<QColor>());
    }
    emit changed();
}

std::optional<QColor> ColorPickerBox::chooseCustomColor(const QColor& initial)
{
    // QColorDialog keeps its custom colours in static storage shared by the whole process, so they
    // are loaded afresh for this box each time. They are saved even when the dialog is cancelled,
    // since the user may have edited them before that.
    loadCustomColors();
    const QColor chosen = QColorDialog::getColor(initial, this);
    saveCustomColors();
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// Custom colours are kept one a line as "ColorX=BBGGRR", X being the slot
// letter A to P.
void ColorPickerBox::loadCustomColors() const
{
    // Clears what another box may have left in the shared slots; a slot without a line in the file
    // stays white.
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, Qt::white);
    QFile file(colorFile_);
    if (colorFile_.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (std::size_t i = 0; i < kDefaultCustomColors.size(); ++i)
            QColorDialog::setCustomColor(static_cast<int>(i) + 1, fromBgr(kDefaultCustomColors[i]));
        return;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // The letter sits at position 5, '=' at 6 and the digits from 7, so a usable line has at
        // least 8 characters. "ColorC=0000FF" sets slot 2 to red. Lines that do not fit are
        // skipped.
        if (!line.startsWith(QLatin1String("Color"), Qt::CaseInsensitive) || line.size() < 8 || line[6] != '=')
            continue;
        const int slot = line[5].toUpper().unicode() - 'A';
        bool ok = false;
        const uint bgr = line.mid(7).toUInt(&ok, 16);
        if (ok && slot >= 0 && slot < QColorDialog::customCount())
            QColorDialog::setCustomColor(slot, fromBgr(bgr));
    }
}

void ColorPickerBox::saveCustomColors() const
{
    if (colorFile_.isEmpty())
        return;
    QByteArray lines;
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        lines += QStringLiteral("Color%1=%2\n")
                     .arg(QChar('A' + slot))
                     .arg(QStringLiteral("%1").arg(toBgr(QColorDialog::customColor(slot)), 6, 16, QLatin1Char('0')).toUpper())
                     .toLatin1();
    saveWhole(colorFile_, lines);
}

void ColorPickerBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so that the style draws just the frame and arrow, leaving the
    // field to paintColorItem.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0)
        return;
    paintColorItem(painter, field, itemData(currentIndex(), kColorRole).value<QColor>(), currentIndex(), width(),
                   showText_, hasFocus(), isEnabled(), palette());
}

} // namespace quiv
