/*
 * Computes sizes, zoom percentages and positions from plain numbers, without keeping any state
 * between calls. The fitting functions share one test for the side that binds and one scaling
 * routine, so the choice of fit and the fitted size agree. The zoom steps take the fit zoom as an
 * argument, and the remaining functions stand alone.
 */
#include "browser/display/FitZoom.h"

#include "foundation/core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace quiv::fitzoom {

namespace {

int truncated(ExtendedFloat value)
{
    return static_cast<int>(std::trunc(value));
}

bool hasArea(QSize size)
{
    return size.width() > 0 && size.height() > 0;
}

// A shown side keeps at least one pixel, however thin the picture.
QSize visibleSize(int width, int height)
{
    return QSize(std::max(1, width), std::max(1, height));
}

// One side binds: the picture is scaled by pane side / picture side, each
// result truncated from the exact quotient.
FittedSize fitToSide(QSize picture, int pictureSide, int paneSide)
{
    if (!hasArea(picture) || paneSide <= 0)
        return {picture, 100};
    // The product is taken in long long so that large sides cannot overflow. A 4000 x 10 picture
    // in a pane 200 wide gives 200 x 0 at zoom 5, and visibleSize raises the height to 1.
    const auto scaled = [&](long long length) { return static_cast<int>(length * paneSide / pictureSide); };
    return {visibleSize(scaled(picture.width()), scaled(picture.height())), scaled(100)};
}

bool heightBinds(QSize picture, QSize pane)
{
    // picture height / pane height >= picture width / pane width, without
    // dividing by an empty pane.
    return static_cast<long long>(picture.height()) * pane.width()
           >= static_cast<long long>(picture.width()) * pane.height();
}

} // namespace

FitChoice chooseFit(QSize picture, QSize pane, bool shrink, bool stretch)
{
    const bool byHeight = heightBinds(picture, pane);
    // A picture exactly as large as the pane is not larger, so the stretch option decides for it.
    const bool larger = byHeight ? picture.height() > pane.height() : picture.width() > pane.width();
    const FitChoice fit = byHeight ? FitChoice::FitToHeight : FitChoice::FitToWidth;
    return (larger ? shrink : stretch) ? fit : FitChoice::ActualSize;
}

FittedSize fitToHeight(QSize picture, QSize pane)
{
    return fitToSide(picture, picture.height(), pane.height());
}

FittedSize fitToWidth(QSize picture, QSize pane)
{
    return fitToSide(picture, picture.width(), pane.width());
}

QSize fittedSize(QSize picture, QSize pane)
{
    return (heightBinds(picture, pane) ? fitToHeight(picture, pane) : fitToWidth(picture, pane)).control;
}

double fitZoom(QSize picture, QSize pane)
{
    if (!hasArea(picture))
        return 100;
    return std::min(double(pane.height()) / picture.height(), double(pane.width()) / picture.width()) * 100;
}

std::optional<int> zoomStep(int zoom, bool zoomIn, int fit)
{
    if (zoomIn ? zoom >= 500 : zoom < 6)
        return std::nullopt;
    // Moving one off the current zoom first makes a zoom that is already on a step leave it. Steps
    // are 5 wide at the low end, then 25, then 100 from 300 on: from 100, in gives 101, cut to
    // 100, plus 25 = 125; out gives 99, cut to 75.
    const int z = zoomIn ? zoom + 1 : zoom - 1;
    const int step = zoomIn ? 25 : 0;
    int next = 0;
    if (z < 26)
        next = (z / 5) * 5 + step / 5;
    else if (z < 300)
        next = (z / 25) * 25 + step;
    else
        next = (z / 100) * 100 + step * 4;
    // With a fit of 83, stepping in from 75 stops on 83 instead of 100. The comparisons are
    // strict, so a zoom already on the fit moves on.
    if ((zoom < fit && fit < next) || (next < fit && fit < zoom))
        next = fit;
    return next;
}

QSize zoomedSize(QSize picture, double zoom)
{
    if (!hasArea(picture))
        return picture;
    return visibleSize(truncated(picture.width() * ExtendedFloat(zoom) * 0.01L),
                       truncated(picture.height() * ExtendedFloat(zoom) * 0.01L));
}

int zoomToTrack(int zoom)
{
    return zoom <= 100 ? zoom : (zoom - 100) / 5 + 100;
}

int trackToZoom(int position)
{
    return position <= 100 ? position : position * 5 - 400;
}

FastScale computeFastScale(int mode, int width, int height, int panelWidth, int panelHeight)
{
    const auto exceeds = [&](int divisor) {
        return (panelHeight / 12) * 10 < height / divisor || (panelWidth / 12) * 10 < width / divisor;
    };
    const auto larger = [&](int divisor) { return height / divisor > panelHeight || width / divisor > panelWidth; };
    switch (mode) {
    case 1:
        // The strongest reduction is tried first and taken if it still exceeds about ten twelfths
        // of the panel in one direction. For 4000 x 3000 in 1200 x 900 the limits are 1000 and
        // 750: a quarter only equals them, a half exceeds them, so the scale is 2 with shrink set.
        for (int divisor : {4, 2}) {
            if (exceeds(divisor))
                return {divisor, larger(divisor)};
        }
        return {1, larger(1)};
    case 2:
        if (panelHeight - 10 > height && width < panelWidth)
            return {1, false};
        if (height / 2 < panelHeight - 10 && width / 2 < panelWidth - 10)
            return {2, false};
        return {4, false};
    case 3:
        return {2, false};
    case 4:
        return {4, false};
    default:
        return {1, false};
    }
}

CentredSide centreSide(int boxSide, int controlSide)
{
    // A box of 500 and a control of 700 give 250 - 350 = -100, so offset 0 and scroll 100.
    const int offset = boxSide / 2 - controlSide / 2;
    if (offset < 1)
        return {0, -offset};
    return {offset, 0};
}

int progressPercent(long long step, long long max)
{
    if (max <= 0)
        return 100;
    return static_cast<int>(std::clamp(step * 100 / max, 0LL, 100LL));
}

} // namespace quiv::fitzoom
