#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>

#include <optional>

namespace quiv {

// A colour picker box: sixteen named colours and a last item, "Custom...",
// that opens the colour dialog and then holds the chosen colour.
class ColorPickerBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QColor ColorValue READ colorValue WRITE setColorValue)
    Q_PROPERTY(QString HTMLcolor READ htmlColor WRITE setHtmlColor)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)
    Q_PROPERTY(QString ColorFile READ colorFile WRITE setColorFile)
public:
    static constexpr int kCustomItem = 16;

    explicit ColorPickerBox(QWidget* parent = nullptr);

    // The chosen colour. Writing it selects the first item of that colour, or
    // puts the colour into the custom item, and sets HTMLcolor.
    QColor colorValue() const { return colorValue_; }
    void setColorValue(const QColor& color);
    // The chosen colour as "#RRGGBB" in upper case. Writing upper-cases the
    // text (empty means "#000000") and sets ColorValue; a text that is no
    // colour is kept while the box shows white.
    QString htmlColor() const { return htmlColor_; }
    void setHtmlColor(const QString& text);
    // Draw each colour's name beside its swatch.
    bool showText() const { return showText_; }
    void setShowText(bool on);
    // File that keeps the colour dialog's custom colours; empty means the
    // built-in defaults.
    QString colorFile() const { return colorFile_; }
    void setColorFile(const QString& file) { colorFile_ = file; }

    static QString ColorToHTML(const QColor& color);
    // Characters 2-3, 4-5 and 6-7 as hexadecimal red, green and blue; white
    // when they are not hexadecimal numbers.
    static QColor HTMLToColor(const QString& text);

    QSize sizeHint() const override;

signals:
    // The user chose a colour.
    void changed();

protected:
    // Shows the colour dialog starting at `initial`; none when cancelled.
    virtual std::optional<QColor> chooseCustomColor(const QColor& initial);
    void paintEvent(QPaintEvent* event) override;

private:
    void fillItems();
    void userChose(int index);
    void loadCustomColors() const;
    void saveCustomColors() const;

    QColor colorValue_ = Qt::black;
    QString htmlColor_ = QStringLiteral("#000000");
    bool showText_ = true;
    QString colorFile_;
};

} // namespace quiv
