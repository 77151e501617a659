// The rules of the extra image windows apart from any widget: zoom steps,
// the opening size, which forms count as image windows and how the window
// commands walk the form list.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quiv::imagewindows {

// The largest zoom an image window shows, in per cent.
inline constexpr int kMaxZoom = 500;

// The next zoom of an image window in or out, or nothing at the end (500 or
// more in, below 6 out): multiples of 5 up to 25, of 25 below 300, of 100
// from 300, never beyond the largest zoom.
std::optional<int> zoomStep(int zoom, bool zoomIn);

// True when the form is one of the main window's own windows rather than an
// image window; without strict the start-up helper windows count too.
bool isOwnWindowName(const QString& name, bool strict);

// What the opening size rule is given: the main window's picture, its
// fast-display scale and the settings, the window as the form made it.
struct OpeningSizeInput {
    QSize picture;
    int fastScale = 1;
    bool fullSizeSetting = true; // NewWindowFullSize
    bool fromFile = false;       // the window loads the file itself
    int defaultHeight = 400;     // NewWindowHeight; -1 maximises
    int defaultWidth = 500;      // NewWindowWidth
    int toolbarHeight = 0;
    bool simpleWindow = false;
    QPoint clientTopLeft;        // where the client area starts on the screen
    QSize frameExtra;            // the frame around the client area: right and bottom
    QSize screen;
};

struct OpeningSize {
    enum class Kind { KeepFormSize, Maximised, WindowSize, ClientSize };
    Kind kind = Kind::KeepFormSize;
    QSize size; // the window's size for WindowSize, the client's for ClientSize
};

OpeningSize openingSize(const OpeningSizeInput& input);

// The form list is the application's shown forms by name, the most recently
// activated first. Forms that are made once and stay hidden (the folder
// chooser, the file information dialog) are not in it, so a list of 2 forms
// is the main window and one image window. Each routine gives the position of
// the form to bring to the front, or nothing.

// The form that has waited longest, passing over the folder chooser and the
// thumbnail information window at the end of the list.
std::optional<int> nextWindowPosition(const QStringList& forms);

// The step of the image window cycle: the form found and the cycle position after it.
struct CycleStep {
    std::optional<int> form;
    int nextIndex = 1;
};
// With last, the image window nearest the end of the list; otherwise up to
// ten forms from cycleIndex on (wrapping to position 1).
CycleStep nextImageWindowPosition(const QStringList& forms, bool last, int cycleIndex);

// Whether a form besides the main window is open: close-all has work to do,
// or is to be tried again.
bool otherFormsOpen(int formCount);

// Up to 21 random positions from 1 to count - 1; random(n) gives 0 .. n - 1.
std::optional<int> randomImageWindowPosition(const QStringList& forms, const std::function<int(int)>& random);

} // namespace quiv::imagewindows
