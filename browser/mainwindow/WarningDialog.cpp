/*
 * Lays out a small reminder box by absolute coordinates and enlarges it when its text is too long.
 * The heading and the text start empty and are filled in through the label accessors. fitText
 * measures the text present at that moment, so it has to be called after the label is filled.
 */
#include "browser/mainwindow/WarningDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace quiv {

WarningDialog::WarningDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmwarning"));
    setWindowTitle(QStringLiteral("Information"));
    setFixedSize(387, 153);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setGeometry(12, 12, 32, 32);

    Bevel1_ = new QFrame(this);
    Bevel1_->setObjectName(QStringLiteral("Bevel1"));
    Bevel1_->setFrameShape(QFrame::Box);
    Bevel1_->setFrameShadow(QFrame::Sunken);
    Bevel1_->setGeometry(56, 8, 323, 105);

    lblHeading_ = new QLabel(this);
    lblHeading_->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading_->font();
    bold.setBold(true);
    lblHeading_->setFont(bold);
    lblHeading_->setGeometry(64, 14, 307, 18);

    lblwarning_ = new QLabel(this);
    lblwarning_->setObjectName(QStringLiteral("lblwarning"));
    lblwarning_->setWordWrap(true);
    lblwarning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblwarning_->setGeometry(64, 36, 307, 72);

    chkdontremind_ = new QCheckBox(QStringLiteral("Always remind me about this matter"), this);
    chkdontremind_->setObjectName(QStringLiteral("chkdontremind"));
    chkdontremind_->setChecked(true);
    chkdontremind_->setToolTip(
        QStringLiteral("Clear this checkbox if you do not want to be shown this reminder in future"));
    chkdontremind_->setGeometry(12, 122, 260, 22);

    btnok_ = new QPushButton(QStringLiteral("Close"), this);
    btnok_->setObjectName(QStringLiteral("btnok"));
    btnok_->setDefault(true);
    btnok_->setGeometry(296, 120, 83, 26);

    connect(btnok_, &QPushButton::clicked, this, &QDialog::accept);
    // The clicked signal comes from the user's action and not from setChecked, so code can preset
    // the box without closing the dialog. The button and the check box both end in accept, so only
    // the check box's state tells the answer, not the dialog's result.
    connect(chkdontremind_, &QCheckBox::clicked, this, &QDialog::accept);
}

// The label starts 72 pixels high; if the wrapped text needs 100, extra is 28 and everything grows
// or moves by 28. The box never shrinks, so a shorter text set later keeps the larger size.
void WarningDialog::fitText()
{
    const int extra = lblwarning_->heightForWidth(lblwarning_->width()) - lblwarning_->height();
    if (extra <= 0)
        return;
    lblwarning_->resize(lblwarning_->width(), lblwarning_->height() + extra);
    Bevel1_->resize(Bevel1_->width(), Bevel1_->height() + extra);
    // No layout manages these widgets, so whatever lies below the text has to be moved by hand.
    for (QWidget* below : {static_cast<QWidget*>(chkdontremind_), static_cast<QWidget*>(btnok_)})
        below->move(below->x(), below->y() + extra);
    setFixedSize(width(), height() + extra);
}

} // namespace quiv
