#include "dialogs/about/SplashDialog.h"

#include "foundation/core/CommonRoutines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace quiv {

namespace {

constexpr QSize kBuiltInSize(312, 134);

QImage builtInPicture()
{
    QImage picture(kBuiltInSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, kBuiltInSize.height());
    shade.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
    shade.setColorAt(1, QColor(0xB8, 0xC4, 0xD4));
    // A new QImage has undefined pixels, so the fill covers the whole rectangle before anything
    // else is drawn.
    painter.fillRect(picture.rect(), shade);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one pixel pen draws one pixel past the rectangle's width and height; without the -1 the
    // right and bottom edges would be lost.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));

    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0x20, 0x30, 0x60));
    painter.drawText(QRect(18, 12, 280, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quiv Viewer"));

    QFont maker(QStringLiteral("Tahoma"));
    maker.setPixelSize(11);
    painter.setFont(maker);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QRect(20, 100, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tovane"));
    return picture;
}

QString replacementPictureFile(const QString& programFile)
{
    // Only the last extension is dropped: "/opt/app/view.1.bin" gives "/opt/app/view.1.spl", and
    // "/opt/app/view" gives "/opt/app/view.spl".
    const QFileInfo program(programFile);
    return program.path() + u'/' + program.completeBaseName() + QStringLiteral(".spl");
}

} // namespace

QLabel* createProgramIcon(QWidget* window, const QImage& picture)
{
    auto* icon = new QLabel(window);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QPixmap::fromImage(picture));
    // The label takes exactly the picture's size, which the splash window later copies as its own.
    icon->setGeometry(QRect(QPoint(0, 0), picture.size()));
    return icon;
}

void centreOnScreen(QWidget* window)
{
    // Without a screen the window stays where it is. The frame's size is used, so the window must
    // have its final size before this call.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

QImage splashPicture(const QString& programFile)
{
    const QString file = replacementPictureFile(programFile);
    if (QFileInfo(file).isFile()) {
        QImage replacement;
        // Naming the format keeps the ".spl" extension out of the choice of decoder. A file that
        // fails to load falls through to the built-in picture without a message.
        if (replacement.load(file, "BMP") && !replacement.isNull())
            return replacement;
    }
    return builtInPicture();
}

// The parent owns both labels; the struct holds plain pointers, so a copy of it refers to the same
// labels and is valid only while the parent lives.
VersionLabels VersionLabels::create(QWidget* parent)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(9);
    font.setBold(true);
    VersionLabels labels;
    labels.lblversionshadow = new QLabel(QStringLiteral("v?.??"), parent);
    labels.lblversionshadow->setObjectName(QStringLiteral("lblversionshadow"));
    labels.lblversion = new QLabel(QStringLiteral("v?.??"), parent);
    labels.lblversion->setObjectName(QStringLiteral("lblversion"));
    const std::pair<QLabel*, QColor> looks[] = {
        {labels.lblversionshadow, QColor(0xA3, 0xA3, 0xA3)},
        {labels.lblversion, parent->palette().color(QPalette::WindowText)},
    };
    for (const auto& [label, colour] : looks) {
        label->setFont(font);
        label->resize(115, 13);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    labels.lblversion->move(20, 55);
    labels.lblversionshadow->move(21, 56);
    return labels;
}

void VersionLabels::showVersion(const QString& version) const
{
    lblversion->setText(version);
    lblversionshadow->setText(version);
    // The order matters: the shadow is raised above the picture first, then the text above the
    // shadow.
    lblversionshadow->raise();
    lblversion->raise();
}

SplashDialog::SplashDialog(const QString& programFile, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dlgSplash_KV"));
    setWindowTitle(QStringLiteral("Harlune"));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);
    buildSplashWindow(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile);
}

void SplashDialog::buildSplashWindow(const QString& programFile)
{
    ProgramIcon_ = createProgramIcon(this, splashPicture(programFile));
    labels_ = VersionLabels::create(this);
}

void SplashDialog::showEvent(QShowEvent* event)
{
    placeVersionAndCentre();
    QWidget::showEvent(event);
}

void SplashDialog::placeVersionAndCentre()
{
    labels_.lblversion->move(20, 55);
    labels_.lblversionshadow->move(21, 56);
    // The size has to be fixed before centreOnScreen, which works from the window's current frame.
    setFixedSize(ProgramIcon_->size());
    labels_.showVersion(GetAppVersion());
    centreOnScreen(this);
}

} // namespace quiv
