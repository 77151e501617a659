// Where the controls of a filter dialog's window go, worked out from what the dialog shows.
#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

namespace quiv {

// What decides the layout: which controls exist and the slider text widths.
struct FilterDialogShape {
    struct Slider {
        bool present = false;
        int captionWidth = 0;
        int valueWidth = 0;
    };
    std::array<Slider, 3> sliders;
    bool preview = false;
    bool checkBox = false;
    bool radioButtons = false;
    bool note = false;
};

// Control rectangles in window client coordinates.
struct FilterDialogGeometry {
    struct Slider {
        QRect trackBar;
        QRect caption;
        QRect minimumText;
        QRect middleText;
        QRect maximumText;
        QRect valueText;
    };
    std::array<std::optional<Slider>, 3> sliders;
    std::optional<QRect> preview;
    std::optional<QRect> checkBox;
    std::optional<QRect> radioButton1;
    std::optional<QRect> radioButton2;
    std::optional<QRect> note;
    QRect bevel;
    QRect okButton;
    QRect cancelButton;
    QSize clientSize;
};

// The layout at 100 pixels per inch.
FilterDialogGeometry layoutFilterDialog(const FilterDialogShape& shape);

// Every rectangle and the client size scaled by pixelsPerInch / 100.
FilterDialogGeometry scaledFilterDialogLayout(const FilterDialogGeometry& layout, int pixelsPerInch);

} // namespace quiv
