// The cell picture of one file on a thumbnail page, sheet or thumbnail file.
#include "dialogs/output/ThumbnailLoader.h"

#include "browser/mainwindow/MainWindow.h"
#include "foundation/core/AppCaption.h"
#include "foundation/files/FileRoutines.h"
#include "imaging/JpegScaledDecode.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"

#include <QFileInfo>
#include <QPainter>

#include <stdexcept>

namespace quiv {

namespace {

// A file of a type that no loader draws.
struct InvalidThumbnailType : std::runtime_error {
    // LoadThumbnail catches this type ahead of std::exception, so it goes straight to the user's
    // question and skips the invalidPicture placeholder.
    InvalidThumbnailType() : std::runtime_error("Invalid Thumbnail Type") {}
};

QImage toImage(PixelGraphic& graphic)
{
    QImage image;
    graphic.SaveToBitmap(image);
    // An empty result becomes an exception here, which sends LoadThumbnail on to its placeholder.
    if (image.isNull())
        throw std::runtime_error("empty picture");
    return image;
}

QImage loadBitmapThumb(const QString& file)
{
    PixelGraphic graphic;
    graphic.LoadFromFile(file);
    return toImage(graphic);
}

// The placeholders may be built into the program, in any format Qt reads.
QImage loadPlaceholder(const QString& file)
{
    QImage image(file);
    if (image.isNull())
        throw std::runtime_error("unreadable placeholder");
    return image;
}

QImage loadJPEGThumb(const QString& file, QSize box)
{
    PixelGraphic graphic;
    JpegScaledDecodeOptions options;
    options.bestSpeed = true;
    // The reduction can be chosen only once the file's own size is known, so the decoder gets a
    // callback; it holds its own copy of the box.
    options.chooseReduction = [box](int width, int height) {
        return jpegThumbnailReduction(width, height, box.width(), box.height());
    };
    decodeJpegFileScaled(file, graphic, options);
    return toImage(graphic);
}

QImage loadOtherThumb(const QString& file)
{
    PixelGraphic graphic;
    graphic.SetFastLoad(true);
    graphic.LoadFromFile(file);
    return toImage(graphic);
}

QImage loadPicture(const QString& file, const ThumbnailCellRequest& request)
{
    if (!FileExistsSafe(file)) {
        // A placeholder that exists but cannot be read throws a plain runtime_error, so the
        // invalidPicture placeholder is tried next.
        if (!request.missingPicture.isEmpty() && QFileInfo::exists(request.missingPicture))
            return loadPlaceholder(request.missingPicture);
        throw InvalidThumbnailType();
    }
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return loadBitmapThumb(file);
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe"))
        return loadJPEGThumb(file, request.box);
    if (MainWindow::isSupportedFormat(file, false))
        return loadOtherThumb(file);
    throw InvalidThumbnailType();
}

QImage drawCell(const QImage& picture, const ThumbnailCellRequest& request)
{
    const QSize fitted = FitThumbnail(picture.size(), request.box);
    const bool ownWidth = request.mode == ThumbnailPageMode::ThumbnailFiles;
    // When the fitted size is empty, the cell is a null image too, and the check below turns that
    // into an exception.
    QImage cell(ownWidth ? fitted.width() : request.box.width(), fitted.height(), QImage::Format_RGB32);
    if (cell.isNull())
        throw std::runtime_error("cell too large");
    cell.fill(request.mode == ThumbnailPageMode::SheetImages ? request.background : QColor(Qt::white));
    // In a box 200 wide, a picture 150 wide starts at 100 - 75 = 25. One 192 wide would start at
    // 4, which is below 5, so it is drawn flush left.
    int offset = request.box.width() / 2 - fitted.width() / 2;
    if (offset < 5 || ownWidth)
        offset = 0;
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(offset, 0), fitted), picture);
    return cell;
}

bool continueAfterLoadError()
{
    return ask(appCaption(), QStringLiteral("Thumbnail load error.  Click Cancel to halt processing."),
               PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Ok)
           != PromptAnswer::Cancel;
}

} // namespace

// There are three outcomes: a drawn cell, a null image when the file is passed over, and no value
// when the user halts the run. A read failure without a usable invalidPicture gives the null image
// without asking; an unsupported type or a failing placeholder falls out of the handlers to the
// question.
std::optional<QImage> LoadThumbnail(const QString& file, const ThumbnailCellRequest& request)
{
    try {
        return drawCell(loadPicture(file, request), request);
    } catch (const InvalidThumbnailType&) {
    } catch (const std::exception&) {
        if (request.invalidPicture.isEmpty() || !QFileInfo::exists(request.invalidPicture))
            return QImage();
        try {
            return drawCell(loadPlaceholder(request.invalidPicture), request);
        } catch (const std::exception&) {
        }
    }
    if (!continueAfterLoadError())
        return std::nullopt;
    return QImage();
}

} // namespace quiv
