#pragma once

#include <QSize>

#include <optional>

// The arithmetic of fitting a picture into the image pane, of the zoom steps
// and of the fast-display scale, apart from any widget.
namespace quiv::fitzoom {

// How sizePictureToPane shows a picture.
enum class FitChoice { ActualSize, FitToHeight, FitToWidth };

// The shrink flag decides for a picture larger than the pane, the stretch
// option for one that is not larger; the side that binds is the one whose
// picture-to-pane ratio is larger (the height on a tie).
FitChoice chooseFit(QSize picture, QSize pane, bool shrink, bool stretch);

// The size the picture control takes and the zoom it then shows.
struct FittedSize {
    QSize control;
    int zoom = 100;
};

// The picture scaled so that its height (or width) equals the pane's; the
// picture's own size at 100 when that cannot be computed.
FittedSize fitToHeight(QSize picture, QSize pane);
FittedSize fitToWidth(QSize picture, QSize pane);

// The picture scaled by its binding side to fill the pane: the size at the
// fit zoom, exactly.
QSize fittedSize(QSize picture, QSize pane);

// min(pane height / picture height, pane width / picture width) × 100; 100
// for an empty picture.
double fitZoom(QSize picture, QSize pane);

// The next zoom step in or out from zoom, or nothing when the zoom is at its
// end (500 or more in, below 6 out). fit is the truncated fit zoom: a step
// that passes over it stops on it.
std::optional<int> zoomStep(int zoom, bool zoomIn, int fit);

// The picture's size at a zoom percentage, truncated in each direction.
QSize zoomedSize(QSize picture, double zoom);

// The zoom track bar (1 .. 200) and the zoom: up to 100 one to one, above
// it five per cent a step.
int zoomToTrack(int zoom);
int trackToZoom(int position);

// The fast-display scale of a JPEG picture (1, 2 or 4) for a fast mode of
// 1 to 4, with the shrink decision that goes with it (mode 1; false for the
// others).
struct FastScale {
    int scale = 1;
    bool shrink = false;
};
FastScale computeFastScale(int mode, int width, int height, int panelWidth, int panelHeight);

// Where centrePicture puts one side of the control: the offset inside the box
// (0 when the control is larger) and the scroll position that shows its
// middle (0 when it fits).
struct CentredSide {
    int offset = 0;
    int scroll = 0;
};
CentredSide centreSide(int boxSide, int controlSide);

// Percent of a progress step: 100 when there is only one step, otherwise
// step × 100 / max truncated and kept within 0 .. 100.
int progressPercent(long long step, long long max);

} // namespace quiv::fitzoom
