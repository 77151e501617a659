// Where the controls of a filter dialog's window go, worked out from what the dialog shows.
#include "imaging/filterdialogs/FilterDialogLayout.h"

#include "foundation/core/Numbers.h"

namespace quiv {

namespace {

// Works out a window's control rectangles in two passes without any shared state.
// layoutFilterDialog places everything at 100 pixels per inch, and scaledFilterDialogLayout
// converts the result to another resolution. Within the first pass the order matters: the width
// comes first, then the sliders and optional controls, then the bevel below them, and from the
// bevel the buttons and the client height. Controls that do not exist stay empty optionals through
// both passes.
constexpr int TrackBarWidth = 240;
constexpr int TrackBarHeight = 32;
constexpr int TextHeight = 13;
constexpr int ToggleHeight = 17;
constexpr int PreviewSize = 140;
constexpr int ButtonWidth = 85;
constexpr int ButtonHeight = 24;
// The tops of the three slider rows. A row's lower texts end 45 below its top, which leaves 5
// before the next row.
constexpr int SliderBaseLines[3] = {10, 60, 110};

} // namespace

FilterDialogGeometry layoutFilterDialog(const FilterDialogShape& shape)
{
    FilterDialogGeometry layout;
    const auto& first = shape.sliders[0];
    // Without a first slider the window is 40 + 40 + 140 = 220 wide and a preview starts at 220 -
    // 40 - 140 = 40, centred.
    const int margin = first.present ? 10 : 40;
    int clientWidth = margin + margin + PreviewSize;
    // 390 is the 240 of the track bar, a gap of 10 and the preview's 140. With a caption width of
    // 60 and a value width of 40 the client is 510 wide; the value text ends at 350 and the
    // preview starts at 360.
    if (first.present)
        clientWidth = margin + first.captionWidth + first.valueWidth + margin + (shape.preview ? 390 : 240);

    for (int k = 0; k < 3; ++k) {
        const auto& slider = shape.sliders[std::size_t(k)];
        if (!slider.present)
            continue;
        // Rows belong to the index, so an absent slider leaves its row free and the later ones do
        // not move up.
        const int y = SliderBaseLines[k];
        const int left = margin + slider.captionWidth;
        FilterDialogGeometry::Slider& placed = layout.sliders[std::size_t(k)].emplace();
        placed.trackBar = QRect(left, y, TrackBarWidth, TrackBarHeight);
        placed.caption = QRect(margin, y + 6, slider.captionWidth, TextHeight);
        // The three lower texts, 80 wide each, share the 240 of the track bar exactly.
        placed.minimumText = QRect(left, y + 32, 80, TextHeight);
        placed.middleText = QRect(left + 80, y + 32, 80, TextHeight);
        placed.maximumText = QRect(left + 160, y + 32, 80, TextHeight);
        placed.valueText = QRect(left + TrackBarWidth, y + 6, slider.valueWidth, TextHeight);
    }
    if (shape.preview)
        layout.preview = QRect(clientWidth - margin - PreviewSize, 12, PreviewSize, PreviewSize);
    if (shape.checkBox)
        layout.checkBox = QRect(margin, 160, 140, ToggleHeight);
    if (shape.radioButtons) {
        // The second slider's texts end at 105 and the third's at 155, so the buttons start 10 or
        // 5 below the last row. Their offsets 6 and 112 leave 6 between two buttons 100 wide.
        const int top = shape.sliders[2].present ? 160 : 115;
        layout.radioButton1 = QRect(margin + first.captionWidth + 6, top, 100, ToggleHeight);
        layout.radioButton2 = QRect(margin + first.captionWidth + 112, top, 100, ToggleHeight);
    }
    if (shape.note)
        layout.note = QRect(margin, 161, first.captionWidth, TextHeight);

    // The last condition that holds decides, so the order of these tests is a ranking with the
    // check box on top. QRect::bottom() is the last row inside the rectangle, hence the + 1: with
    // two sliders alone, 104 + 1 + 10 puts the bevel at 115.
    int bevelTop = 10;
    if (layout.sliders[1])
        bevelTop = layout.sliders[1]->maximumText.bottom() + 1 + 10;
    if (shape.preview)
        bevelTop = 160;
    if (layout.radioButton1)
        bevelTop = layout.radioButton1->bottom() + 1 + 10;
    if (layout.checkBox)
        bevelTop = layout.checkBox->bottom() + 1 + 10;
    layout.bevel = QRect(5, bevelTop, clientWidth - 10, 3);

    const int buttonTop = bevelTop + 12;
    // The buttons leave 20 between them, 10 on either side of the middle. A bevel at 115 puts them
    // at 127 and makes the client 161 high.
    layout.okButton = QRect(clientWidth / 2 - 95, buttonTop, ButtonWidth, ButtonHeight);
    layout.cancelButton = QRect(clientWidth / 2 + 10, buttonTop, ButtonWidth, ButtonHeight);
    layout.clientSize = QSize(clientWidth, buttonTop + ButtonHeight + 10);
    return layout;
}

namespace {

int scaled(int value, int pixelsPerInch)
{
    return roundToInt(ExtendedFloat(value) * pixelsPerInch / 100);
}

QRect scaled(const QRect& rect, int pixelsPerInch)
{
    // Edges are scaled, not widths, so rectangles that touch still touch after rounding. At 96
    // pixels per inch a text from 80 to 160 goes to 77 and 154, and its neighbour starting at 160
    // starts at 154 too.
    const int left = scaled(rect.left(), pixelsPerInch);
    const int top = scaled(rect.top(), pixelsPerInch);
    const int right = scaled(rect.left() + rect.width(), pixelsPerInch);
    const int bottom = scaled(rect.top() + rect.height(), pixelsPerInch);
    return QRect(left, top, right - left, bottom - top);
}

void scaleOptional(std::optional<QRect>& rect, int pixelsPerInch)
{
    if (rect)
        rect = scaled(*rect, pixelsPerInch);
}

} // namespace

FilterDialogGeometry scaledFilterDialogLayout(const FilterDialogGeometry& layout, int pixelsPerInch)
{
    // Starting from a copy carries over which controls exist; the loops below only replace
    // rectangles that are there.
    FilterDialogGeometry result = layout;
    for (auto& slider : result.sliders) {
        if (!slider)
            continue;
        for (QRect* rect : {&slider->trackBar, &slider->caption, &slider->minimumText, &slider->middleText,
                            &slider->maximumText, &slider->valueText})
            *rect = scaled(*rect, pixelsPerInch);
    }
    for (auto* rect : {&result.preview, &result.checkBox, &result.radioButton1, &result.radioButton2, &result.note})
        scaleOptional(*rect, pixelsPerInch);
    result.bevel = scaled(result.bevel, pixelsPerInch);
    result.okButton = scaled(result.okButton, pixelsPerInch);
    result.cancelButton = scaled(result.cancelButton, pixelsPerInch);
    result.clientSize = QSize(scaled(layout.clientSize.width(), pixelsPerInch),
                              scaled(layout.clientSize.height(), pixelsPerInch));
    return result;
}

} // namespace quiv
