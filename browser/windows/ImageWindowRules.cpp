// The rules of the extra image windows: zoom steps, opening size, the form list.

#include "browser/windows/ImageWindowRules.h"

#include "browser/display/FitZoom.h"

#include <algorithm>
#include <array>

namespace quiv::imagewindows {

namespace {

// Decides what the image window commands do from plain values and form names, touching no widget.
// One part turns a zoom or picture size into the next zoom or an opening size. The other takes
// form names, last activated first, and answers with a position that holds only for that list. No
// state stays behind, so the caller stores the cycle index it gets back.
constexpr int kMinimumFittedHeight = 30;
constexpr int kMinimumFittedWidth = 50;
constexpr int kSmallestDefaultSide = 100;
constexpr int kCycleTries = 10;
constexpr int kRandomTries = 21;
// The main window and one more.
constexpr int kFewestFormsToWalk = 2;

// Not strict, so the start-up helpers are left out too; a name in neither table counts as an image
// window.
bool isImageWindow(const QString& name)
{
    return !isOwnWindowName(name, false);
}

} // namespace

std::optional<int> zoomStep(int zoom, bool zoomIn)
{
    // Without a fit zoom to stop on, the shared step table is the window's.
    constexpr int noFitZoom = 0;
    const std::optional<int> next = fitzoom::zoomStep(zoom, zoomIn, noFitZoom);
    // The cap holds whatever the shared table gives: a step to 600 would become 500.
    return next ? std::optional<int>(std::min(*next, kMaxZoom)) : std::nullopt;
}

bool isOwnWindowName(const QString& name, bool strict)
{
    static const std::array<QString, 7> ownWindows = {
        QStringLiteral("frmMain"),          QStringLiteral("dlgOpenDirectory"), QStringLiteral("frmthumbnailInfo"),
        QStringLiteral("dlgcreatelist"),    QStringLiteral("dlgCameraWizard"),  QStringLiteral("dlgmakehtml"),
        QStringLiteral("dlgwatchdirectory")};
    static const std::array<QString, 3> helperWindows = {
        QStringLiteral("dlgQuickTips"), QStringLiteral("frmThumbScan"), QStringLiteral("dlggettingstarted")};
    const auto holds = [&name](const auto& names) { return std::find(names.begin(), names.end(), name) != names.end(); };
    return holds(ownWindows) || (!strict && holds(helperWindows));
}

OpeningSize openingSize(const OpeningSizeInput& input)
{
    const int height = input.picture.height() * input.fastScale + 1;
    const int width = input.picture.width() * input.fastScale + 1;
    // The 1 added above counts here: a picture 29 high at scale 1 comes to 30 and can be fitted,
    // one 28 high takes the size from the settings.
    if (input.fullSizeSetting || input.fromFile || height < kMinimumFittedHeight || width < kMinimumFittedWidth) {
        if (input.defaultHeight == -1)
            return {OpeningSize::Kind::Maximised, {}};
        if (input.defaultHeight > kSmallestDefaultSide && input.defaultWidth > kSmallestDefaultSide)
            return {OpeningSize::Kind::WindowSize, QSize(input.defaultWidth, input.defaultHeight)};
        return {OpeningSize::Kind::KeepFormSize, {}};
    }
    // With a 30 high toolbar a 640 by 480 picture asks for 641 by 511. On a screen 1080 high, with
    // the client area starting at 100 and 8 of frame, 972 remain, so 511 stands.
    const int clientHeight = height + (input.simpleWindow ? 0 : input.toolbarHeight);
    const int roomDown = input.screen.height() - input.clientTopLeft.y() - input.frameExtra.height();
    const int roomRight = input.screen.width() - input.clientTopLeft.x() - input.frameExtra.width();
    return {OpeningSize::Kind::ClientSize, QSize(std::min(width, roomRight), std::min(clientHeight, roomDown))};
}

std::optional<int> nextWindowPosition(const QStringList& forms)
{
    if (forms.size() < kFewestFormsToWalk)
        return std::nullopt;
    int position = forms.size() - 1;
    const auto passedOver = [&](int at) {
        return forms[at] == QLatin1String("dlgOpenDirectory") || forms[at] == QLatin1String("frmthumbnailInfo");
    };
    // Passes over two forms at most and never reaches position 0; with five forms it stops at 2
    // without checking the name there.
    while (position > std::max(1, int(forms.size()) - 3) && passedOver(position))
        --position;
    return position;
}

CycleStep nextImageWindowPosition(const QStringList& forms, bool last, int cycleIndex)
{
    CycleStep step;
    step.nextIndex = cycleIndex;
    if (forms.isEmpty())
        return step;
    if (last) {
        for (int position = forms.size() - 1; position >= 0; --position) {
            if (isImageWindow(forms[position])) {
                step.form = position;
                break;
            }
        }
        return step;
    }
    // Bringing a form forward reorders the next list, so the index can point past the image
    // windows: from main, A, B, C, three steps give C, B, A, main and index 4. That is clamped to
    // 3, main is passed over, and the wrap to 1 finds B.
    int position = std::clamp(cycleIndex, 0, int(forms.size()) - 1);
    for (int tried = 0; tried < kCycleTries; ++tried) {
        if (isImageWindow(forms[position])) {
            step.form = position;
            break;
        }
        position = position + 1 >= forms.size() ? std::min(1, int(forms.size()) - 1) : position + 1;
    }
    step.nextIndex = position + 1;
    return step;
}

std::optional<int> randomImageWindowPosition(const QStringList& forms, const std::function<int(int)>& random)
{
    if (forms.size() < kFewestFormsToWalk)
        return std::nullopt;
    for (int tried = 0; tried < kRandomTries; ++tried) {
        // Position 0, the form activated last, is never drawn; the size check above keeps the
        // count given to random at 1 or more.
        const int position = 1 + random(int(forms.size()) - 1);
        if (isImageWindow(forms[position]))
            return position;
    }
    return std::nullopt;
}

bool otherFormsOpen(int formCount)
{
    return formCount >= kFewestFormsToWalk;
}

} // namespace quiv::imagewindows
