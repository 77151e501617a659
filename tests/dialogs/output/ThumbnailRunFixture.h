#pragma once

#include "browser/support/ImageDisplayFixture.h"
#include "common/TestSupport.h"
#include "dialogs/output/ThumbnailPageRenderer.h"

#include <QDir>
#include <QImage>

namespace quiv::test {

// The main window listing a folder of pictures made in the test, with the
// renderer's shared state reset. Broken placeholder pictures beside the
// program make unreadable files ask the load-error question.
class ThumbnailRunFixture : public ImageDisplayFixture {
protected:
    bool brokenPlaceholders = false;

    void SetUp() override
    {
        if (brokenPlaceholders) {
            writeFile(path(QStringLiteral("bin/missing.res")), "no picture");
            writeFile(path(QStringLiteral("bin/invalid.res")), "no picture");
        }
        ImageDisplayFixture::SetUp();
        thumbnailRunFlags() = ThumbnailRunFlags();
        thumbnailRunFlags().thumbnailQuality = 80;
        QDir().mkpath(out());
    }

    QString out() const { return path(QStringLiteral("out")); }
    QString outFile(const QString& name) const { return out() + QLatin1Char('/') + name; }

    QString writeSolid(const QString& name, int width, int height, QColor colour)
    {
        PixelGraphic picture;
        picture.SetSize(width, height, ColorResolution::Bits24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixelColor(x, y, makeColor(colour.red(), colour.green(), colour.blue()));
        const QString file = pic(name);
        picture.SaveToFile(file);
        return file;
    }

    void listFolder()
    {
        window->setFolderTreePath(pics());
        window->SetDirectory(pics(), true, false);
    }

    QStringList outFiles() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }
};

} // namespace quiv::test
