/*
 * Builds the About window in its constructor: picture, version labels, two clickable links and a
 * Close button at pixel positions. The picture's width becomes the window's width, while the
 * height is fixed. A click on a link goes through ClickableLabel to openWebSite or
 * openMailAddress, which hand the stored address to OpenURL. The version text and the place on
 * screen are set later, at each show event.
 */
#include "dialogs/about/AboutDialog.h"

#include "foundation/files/FileRoutines.h"
#include "foundation/core/CommonRoutines.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace quiv {

namespace {

// A label that runs an action when clicked.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press that is dragged off the label before release does nothing, as with a button. The
        // label is used again after the action, so an action must not delete it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

AboutDialog::AboutDialog(const QString& webAddress, const QString& mailAddress, QWidget* parent,
                                 const QString& programFile)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), webAddress_(webAddress), mailAddress_(mailAddress)
{
    setObjectName(QStringLiteral("dlgAboutBox_KV"));
    setWindowTitle(QStringLiteral("About Harlune"));
    buildAboutWindow(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile);
}

QLabel* AboutDialog::linkLabel(const char* name, const QString& address, QPoint position)
{
    // Any name other than "lbltovane" gets the mail action. The lambda captures this flag, not the
    // name pointer.
    const bool web = qstrcmp(name, "lbltovane") == 0;
    auto* label = new ClickableLabel([this, web] { web ? openWebSite() : openMailAddress(); }, this);
    label->setObjectName(QLatin1String(name));
    label->setText(address);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    label->move(position);
    // Sized after the text and font are set, because the clickable area is the label's rectangle.
    label->adjustSize();
    return label;
}

void AboutDialog::buildAboutWindow(const QString& programFile)
{
    bevel_ = new QFrame(this);
    bevel_->setFrameStyle(QFrame::Box | QFrame::Raised);
    // The width here is provisional; it is replaced below once the picture's width is known.
    bevel_->setGeometry(0, 0, 313, 182);

    const QImage picture = splashPicture(programFile);
    ProgramIcon_ = createProgramIcon(this, picture);
    labels_ = VersionLabels::create(this);

    auto* web = new QLabel(QStringLiteral("Web:"), this);
    web->move(8, 142);
    web->adjustSize();
    auto* mail = new QLabel(QStringLiteral("E-mail:"), this);
    mail->setObjectName(QStringLiteral("lblemailcaption"));
    mail->move(8, 159);
    mail->adjustSize();
    // The links start at 44 unless the labels' font makes a label reach further.
    const int linkLeft = std::max({44, web->geometry().right() + 5, mail->geometry().right() + 5});
    lbltovane_ = linkLabel("lbltovane", webAddress_, QPoint(linkLeft, 141));
    lblemail_ = linkLabel("lblemail", mailAddress_, QPoint(linkLeft, 158));
    web->setVisible(!webAddress_.isEmpty());
    lbltovane_->setVisible(!webAddress_.isEmpty());
    mail->setVisible(!mailAddress_.isEmpty());
    lblemail_->setVisible(!mailAddress_.isEmpty());

    btnClose_ = new QPushButton(QStringLiteral("Close"), this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    btnClose_->setGeometry(236, 143, 69, 25);
    btnClose_->setDefault(true);
    connect(btnClose_, &QPushButton::clicked, this, [this] { done(1); });

    // With a picture 312 wide the frame becomes 313 by 182 and the window 312 by 181, so the
    // frame's last column and row fall outside the window.
    const int clientWidth = picture.width();
    bevel_->resize(clientWidth + 1, bevel_->height());
    setFixedSize(clientWidth, bevel_->height() - 1);
    bevel_->lower();
}

void AboutDialog::showEvent(QShowEvent* event)
{
    labels_.showVersion(GetAppVersion());
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void AboutDialog::openWebSite()
{
    // The link is hidden for an empty address, but this method is public and can be called without
    // it.
    if (!webAddress_.isEmpty())
        OpenURL(webAddress_);
}

void AboutDialog::openMailAddress()
{
    if (!mailAddress_.isEmpty())
        OpenURL(mailAddress_);
}

} // namespace quiv
