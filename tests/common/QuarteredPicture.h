// A picture of four coloured quarters and the checks that find it on screen in device pixels, for the tests that run again at the screen pixel ratios 2 and 1.5.
#pragma once

#include "imaging/PixelGraphic.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quiv::test {

// Red and green above, blue and magenta below: colours no window frame uses.
inline constexpr QRgb kQuarterColours[4] = {0xFFDC1E1E, 0xFF1EC81E, 0xFF1E1EDC, 0xFFC81EC8};

inline void fillQuartered(PixelGraphic& picture, int width, int height)
{
    picture.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = kQuarterColours[(y * 2 >= height ? 2 : 0) + (x * 2 >= width ? 1 : 0)];
            picture.SetPixelColor(x, y, makeColor(qRed(colour), qGreen(colour), qBlue(colour)));
        }
    }
}

inline bool nearColour(QRgb shown, QRgb wanted)
{
    return std::abs(qRed(shown) - qRed(wanted)) < 24 && std::abs(qGreen(shown) - qGreen(wanted)) < 24
           && std::abs(qBlue(shown) - qBlue(wanted)) < 24;
}

inline bool isQuarterColour(QRgb shown)
{
    for (const QRgb colour : kQuarterColours) {
        if (nearColour(shown, colour))
            return true;
    }
    return false;
}

// What the widget shows, in device pixels, with the screen's pixel ratio.
struct DeviceShot {
    QImage image;
    qreal ratio = 1;
    // The device pixels holding the picture's colours.
    QRect picture;
};

inline DeviceShot deviceShot(QWidget& widget)
{
    DeviceShot shot;
    shot.image = widget.grab().toImage();
    shot.ratio = shot.image.devicePixelRatio();
    for (int y = 0; y < shot.image.height(); ++y) {
        for (int x = 0; x < shot.image.width(); ++x) {
            if (isQuarterColour(shot.image.pixel(x, y)))
                shot.picture |= QRect(x, y, 1, 1);
        }
    }
    return shot;
}

// The middle of each quarter of the found picture shows that quarter's colour.
inline void expectQuartersInPlace(const DeviceShot& shot)
{
    ASSERT_FALSE(shot.picture.isEmpty()) << "no picture on screen";
    const QRect& area = shot.picture;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int x = area.left() + area.width() * (quarter % 2 == 0 ? 1 : 3) / 4;
        const int y = area.top() + area.height() * (quarter < 2 ? 1 : 3) / 4;
        EXPECT_TRUE(nearColour(shot.image.pixel(x, y), kQuarterColours[quarter]))
            << "quarter " << quarter << " at " << x << "," << y << ": " << std::hex << shot.image.pixel(x, y);
    }
}

// The picture covers its logical size times the pixel ratio, give or take
// the rounding of its edges.
inline void expectPictureCovers(const DeviceShot& shot, QSize logical)
{
    expectQuartersInPlace(shot);
    EXPECT_NEAR(shot.picture.width(), logical.width() * shot.ratio, 2) << "at pixel ratio " << shot.ratio;
    EXPECT_NEAR(shot.picture.height(), logical.height() * shot.ratio, 2) << "at pixel ratio " << shot.ratio;
}

// A picture fitted to a view of the given logical size fills its width or its
// height in device pixels, less a margin of `margin` logical pixels.
inline void expectPictureFits(const DeviceShot& shot, QSize view, int margin)
{
    expectQuartersInPlace(shot);
    const qreal slack = (margin + 1) * shot.ratio;
    const bool fillsWidth = shot.picture.width() >= view.width() * shot.ratio - slack;
    const bool fillsHeight = shot.picture.height() >= view.height() * shot.ratio - slack;
    EXPECT_TRUE(fillsWidth || fillsHeight) << shot.picture.width() << "x" << shot.picture.height() << " of "
                                           << view.width() << "x" << view.height() << " at pixel ratio "
                                           << shot.ratio;
}

} // namespace quiv::test
