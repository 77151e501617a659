// The view control's own mouse cursors: open and grabbing hand, cross-hair and move arrows.
#include "imaging/view/ViewCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

namespace quiv {

namespace {

// Draws the view's four cursors in code on transparent 32 × 32 images. The hands are built as
// paths by handShape and rendered by outlinedShape, while the cross-hair is set pixel by pixel and
// the move cursor is one arrow turned four times. Each accessor keeps its cursor in a
// function-local static, so it is drawn once and the reference stays valid. The first call needs a
// running QGuiApplication, because QPixmap does.
constexpr int CursorSize = 32;

QImage blankCursorImage()
{
    QImage image(CursorSize, CursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A white shape with a black outline.
QCursor outlinedShape(QPainterPath shape, int hotX, int hotY)
{
    // With the winding rule overlapping parts count as filled, and simplified merges them, so no
    // outline is drawn where fingers and palm meet.
    shape.setFillRule(Qt::WindingFill);
    QImage image = blankCursorImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(shape.simplified());
    painter.end();
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

void addFinger(QPainterPath& hand, qreal x, qreal top, qreal bottom)
{
    hand.addRoundedRect(QRectF(x, top, 3, bottom - top), 1.5, 1.5);
}

// The palm with the thumb to the lower left; the fingers spread upwards or curled.
QPainterPath handShape(bool fingersCurled)
{
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    // The palm's top is at 12 and the fingers end at 13, so they overlap and merge.
    hand.addRoundedRect(QRectF(9, 12, 15, 12), 4, 4);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(0, 0, 9, 3.5), 1.75, 1.75);
    hand.addPath(QTransform().translate(5, 15).rotate(35).map(thumb));
    const qreal tops[] = {fingersCurled ? 10.0 : 5.0, fingersCurled ? 9.0 : 3.0, fingersCurled ? 9.0 : 3.0,
                          fingersCurled ? 10.0 : 5.0};
    for (int i = 0; i < 4; ++i)
        addFinger(hand, 9 + i * 4, tops[i], 13);
    return hand;
}

QCursor makeCrossHair()
{
    QImage image = blankCursorImage();
    constexpr int hot = 15;
    for (int i = 0; i < CursorSize; ++i) {
        // Leaves pixels 12 to 18 clear so that the target under the hot spot stays visible.
        if (std::abs(i - hot) <= 3)
            continue;
        // Alternating runs of three black and three white pixels keep the lines visible on dark
        // and light pictures.
        const QRgb colour = (i / 3) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        image.setPixel(i, hot, colour);
        image.setPixel(hot, i, colour);
    }
    return QCursor(QPixmap::fromImage(image), hot, hot);
}

QCursor makeMove()
{
    QPainterPath arrows;
    const QPolygonF arrow{{16, 2}, {21, 8}, {18, 8}, {18, 13}, {14, 13}, {14, 8}, {11, 8}};
    // The transform applies its last step first: the hot spot (16, 15) moves to the origin, the
    // arrow turns, then it moves back.
    for (int quarter = 0; quarter < 4; ++quarter)
        arrows.addPolygon(QTransform().translate(16, 15).rotate(90 * quarter).translate(-16, -15).map(arrow));
    arrows.addRect(QRectF(14, 13, 4, 4));
    QImage image = blankCursorImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(arrows.simplified());
    painter.end();
    return QCursor(QPixmap::fromImage(image), 16, 15);
}

} // namespace

const QCursor& openHandCursor()
{
    static const QCursor cursor = outlinedShape(handShape(false), 16, 12);
    return cursor;
}

const QCursor& grabbingHandCursor()
{
    static const QCursor cursor = outlinedShape(handShape(true), 16, 12);
    return cursor;
}

const QCursor& crossHairCursor()
{
    static const QCursor cursor = makeCrossHair();
    return cursor;
}

const QCursor& moveCursor()
{
    static const QCursor cursor = makeMove();
    return cursor;
}

} // namespace quiv
