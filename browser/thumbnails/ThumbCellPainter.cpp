/*
 * Paints one cell of the thumbnail grid from its geometry, its look and its content.
 * paintThumbCell sets the order: background, current frame, fill, bevel, texts, then the picture
 * with its shadow, each step drawing over the ones before. Frame and bevel share the one-pixel
 * ring just outside the cell's inner rectangle. Lines and single pixels are drawn as filled
 * rectangles, so the painter's pen serves the text alone.
 */
#include "browser/thumbnails/ThumbCellPainter.h"

#include "browser/thumbnails/ThumbnailRules.h"
#include "foundation/files/FileRoutines.h"
#include "platform/SystemPath.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace quiv {

namespace {

const QColor kBevelDark(0x00, 0x00, 0x00);
const QColor kBevelSelectedLight(0xDE, 0xDE, 0xDE);
const QColor kBevelLight(0xEF, 0xEF, 0xEF);
const QColor kBevelShadow(0x99, 0x99, 0x99);
const QColor kThumbnailShadow(0x80, 0x80, 0x80);

// A rectangle by its edges; right and bottom lie just outside it.
struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // QRect::right() and bottom() name the last pixel inside, so the edges are summed here
    // instead: x 10 and width 100 give right 110.
    static Edges of(const QRect& rect) { return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

void setPixel(QPainter& painter, int x, int y, const QColor& colour)
{
    painter.fillRect(x, y, 1, 1, colour);
}

// A line from one point towards another, the end point left out.
void line(QPainter& painter, QPoint from, QPoint to, const QColor& colour)
{
    if (from.y() == to.y()) {
        const int step = to.x() > from.x() ? 1 : -1;
        // Going from x 5 to x 2, step is -1 and last is 3, so pixels 3 to 5 are filled and 2 is
        // left out.
        const int last = to.x() - step;
        painter.fillRect(std::min(from.x(), last), from.y(), std::abs(last - from.x()) + 1, 1, colour);
    } else {
        const int step = to.y() > from.y() ? 1 : -1;
        const int last = to.y() - step;
        painter.fillRect(from.x(), std::min(from.y(), last), 1, std::abs(last - from.y()) + 1, colour);
    }
}

// Colours the four corner pixels of the ring around r; in the grid's colour they vanish, which
// makes the frame look rounded.
void setCorners(QPainter& painter, const Edges& r, const QColor& colour)
{
    setPixel(painter, r.left - 1, r.top - 1, colour);
    setPixel(painter, r.right, r.top - 1, colour);
    setPixel(painter, r.left - 1, r.bottom, colour);
    setPixel(painter, r.right, r.bottom, colour);
}

// Fills a rectangle one pixel larger on every side and then its inside, which leaves a ring one
// pixel wide.
void drawCurrentFrame(QPainter& painter, const Edges& r, const CellLook& look)
{
    const CellColours& c = look.colours;
    painter.fillRect(r.left - 1, r.top - 1, r.width() + 2, r.height() + 2, c.darkShadow);
    painter.fillRect(r.left, r.top, r.width(), r.height(), c.grid);
    if (look.type != tdtLargeIcon)
        return;
    setCorners(painter, r, c.grid);
    if (look.thumbButtons)
        setPixel(painter, r.left, r.top, c.highlight);
}

// An unselected cell is light at the top left and dark at the bottom right, so it looks raised; a
// selected one reverses this and looks pressed in. In a selected tdtFilename cell both colours are
// the highlight, so the bevel merges with the fill.
void drawBevel(QPainter& painter, const Edges& r, const CellLook& look, bool selected)
{
    const CellColours& c = look.colours;
    QColor first = selected ? kBevelDark : kBevelLight;
    QColor second = selected ? kBevelSelectedLight : kBevelShadow;
    if (selected && look.type == tdtFilename)
        first = second = c.highlight;
    const QPoint bottomLeft(r.left - 1, r.bottom);
    const QPoint topLeft(r.left - 1, r.top - 1);
    const QPoint topRight(r.right, r.top - 1);
    const QPoint bottomRight(r.right, r.bottom);
    line(painter, bottomLeft, topLeft, first);
    line(painter, topLeft, topRight, first);
    line(painter, topRight, bottomRight, second);
    // The end lies one pixel further left because line() leaves its end point out. This stroke
    // also recolours the bottom left corner, where the first one began.
    line(painter, bottomRight, QPoint(r.left - 2, r.bottom), second);
    if (look.type != tdtLargeIcon)
        return;
    setCorners(painter, r, c.grid);
    if (look.thumbButtons && !selected)
        setPixel(painter, r.left, r.top, kBevelLight);
}

void drawTextAt(QPainter& painter, int x, int y, const QString& text)
{
    // drawText expects the baseline, so adding the ascent lets callers pass the top of the text.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

QString displayName(const QString& path, const CellLook& look)
{
    return displayedPath(look.hideFileExtensions ? ExtractFileStem(path) : QFileInfo(path).fileName());
}

void drawRightAligned(QPainter& painter, const Edges& r, int y, const QString& text)
{
    const int width = painter.fontMetrics().horizontalAdvance(text);
    // A text too wide for the cell starts at the left margin and runs over on the right, so its
    // beginning stays visible.
    drawTextAt(painter, std::max(r.left + 3, r.right - (width + 3)), y, text);
}

void drawTexts(QPainter& painter, const Edges& r, const CellLook& look, const CellContent& content)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QString name = displayName(content.info.name, look);
    switch (look.type) {
    case tdtLargeIcon: {
        const QString text = ShortenText(metrics, name, r.width() - 6);
        const int width = metrics.horizontalAdvance(text);
        // With left 0, a cell width of 120 and a text width of 61, 60 - 30.5 is cut to 29. The
        // lower bound matters when even the shortened text is wider than the cell.
        const int x = std::max(r.left + 3, r.left + int(std::trunc(0.5 * r.width() - 0.5 * width)));
        drawTextAt(painter, x, r.bottom - (metrics.height() + 3), text);
        break;
    }
    case tdtIconInfo: {
        const int width = look.iconInfoTextWidth;
        const int h = metrics.height();
        // With r.top 0 and a font height of 14, the three lines start at 4, 22 and 40.
        const int y1 = r.top + 4;
        QString sizeLine = content.info.size;
        if (!content.info.dimensions.isEmpty())
            sizeLine += QStringLiteral(", ") + content.info.dimensions;
        drawRightAligned(painter, r, y1, ShortenText(metrics, name, width));
        drawRightAligned(painter, r, y1 + h + 4, ShortenText(metrics, sizeLine, width));
        drawRightAligned(painter, r, y1 + 2 * (h + 4), ShortenText(metrics, content.info.date, width));
        break;
    }
    case tdtFilename: {
        const QString text = ShortenText(metrics, name, look.filenameTextWidth);
        if (look.showIcons) {
            if (!content.icon.isNull())
                content.icon.paint(&painter, QRect(r.left + 1, r.top + 1, 16, 16));
            // The text keeps this indent even when the icon is null, so names stay aligned down
            // the list.
            drawTextAt(painter, r.left + 21, r.top + 3, text);
        } else {
            drawTextAt(painter, r.left + 3, r.top + 3, text);
        }
        break;
    }
    // This type shows its picture without any text.
    case tdtSmallIcon:
        break;
    }
}

// Two strips, each two pixels thick and shifted by two, suggest a shadow. For a 100 by 80 picture
// at 0,0 the lower one covers x 2 to 101 at y 80 and 81, the right one y 2 to 81 at x 100 and 101.
void drawShadow(QPainter& painter, const QRect& target)
{
    const Edges t = Edges::of(target);
    if (t.bottom <= t.top)
        return;
    painter.fillRect(t.left + 2, t.bottom, t.right + 2 - (t.left + 2), 2, kThumbnailShadow);
    painter.fillRect(t.right, t.top + 2, 2, t.bottom + 2 - (t.top + 2), kThumbnailShadow);
}

void drawThumbnail(QPainter& painter, const QRect& inner, const CellLook& look, const QImage& thumbnail)
{
    if (thumbnail.isNull())
        return;
    const QRect target =
        thumbnails::thumbnailTarget(look.type, inner, thumbnail.size(), look.box.width(), look.box.height(), look.zoom);
    // With no room for a picture the shadow is left out too.
    if (target.isEmpty())
        return;
    painter.drawImage(target, thumbnail);
    drawShadow(painter, target);
}

} // namespace

// Takes the colours of the palette's current group as copies, so a later palette change shows only
// after this is called again.
CellColours CellColours::fromPalette(const QPalette& palette)
{
    CellColours colours;
    colours.grid = palette.color(QPalette::Base);
    colours.darkShadow = palette.color(QPalette::Shadow);
    colours.highlight = palette.color(QPalette::Highlight);
    colours.highlightText = palette.color(QPalette::HighlightedText);
    colours.buttonFace = palette.color(QPalette::Button);
    colours.buttonShadow = palette.color(QPalette::Dark);
    colours.windowText = palette.color(QPalette::WindowText);
    return colours;
}

// A snapshot of the grid's settings; it has to be taken anew once the grid changes.
CellLook CellLook::fromGrid(const ThumbnailGrid& grid)
{
    CellLook look;
    look.type = grid.ThumbDisplayType();
    look.box = QSize(grid.ThumbnailWidth(), grid.ThumbnailHeight());
    look.zoom = grid.Zoom();
    look.thumbButtons = grid.ThumbButtons();
    look.hideFileExtensions = grid.HideFileExtensions();
    look.showIcons = grid.ShowIcons();
    look.iconInfoTextWidth = grid.IconInfoTextWidth();
    look.filenameTextWidth = grid.FilenameTextWidth();
    look.colours = CellColours::fromPalette(grid.palette());
    return look;
}

// Each pass removes the character just before the two dots: "Holiday.." becomes "Holida..". It
// stops at three characters, so the result can still be wider than asked and callers must allow
// for that.
QString ShortenText(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QString shortened = text + QStringLiteral("..");
    while (shortened.size() > 3 && metrics.horizontalAdvance(shortened) > width)
        shortened.remove(shortened.size() - 3, 1);
    return shortened;
}

void paintThumbCell(QPainter& painter, const ThumbCell& cell, const CellLook& look, const CellContent& content)
{
    const CellColours& c = look.colours;
    const Edges r = Edges::of(cell.inner);
    painter.fillRect(cell.rect, c.grid);
    // A cell without a file name shows the bare background, even when it is current or selected.
    if (content.info.name.isEmpty())
        return;
    if (cell.current && look.type != tdtFilename)
        drawCurrentFrame(painter, r, look);

    // For example, a selected tdtIconInfo cell is filled with buttonShadow, while a selected
    // tdtLargeIcon cell without thumbButtons gets the highlight.
    const bool button = look.type == tdtIconInfo || (look.thumbButtons && look.type != tdtFilename);
    const QColor brush = cell.selected ? (button ? c.buttonShadow : c.highlight) : (button ? c.buttonFace : c.grid);
    painter.setPen(cell.selected ? c.highlightText : c.windowText);
    // A tdtFilename cell is filled over its whole rectangle, the others only inside the ring,
    // which keeps the current frame visible.
    painter.fillRect(look.type == tdtFilename ? cell.rect : cell.inner, brush);
    // The bevel would paint over the current frame, so a current cell gets none; a current
    // tdtFilename cell has neither.
    if ((cell.selected || button) && !cell.current)
        drawBevel(painter, r, look, cell.selected);

    drawTexts(painter, r, look, content);
    if (look.type != tdtFilename)
        drawThumbnail(painter, cell.inner, look, content.thumbnail);
}

} // namespace quiv
