/*
 * Builds a fixed-size frameless window from nested frames, with a word-wrapped label above a
 * progress bar. The constructor does all the work; the command that shows the dialog then drives
 * both widgets through the accessors.
 */
#include "browser/mainwindow/ProgressDialog.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quiv {

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("dlgProgress"));
    setFixedSize(297, 113);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    outer->addWidget(panel);

    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(12, 12, 12, 12);
    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    inner->addWidget(bevel);

    auto* content = new QVBoxLayout(bevel);
    // The label and the gauge are children of the bevel, so Qt deletes them with the dialog and
    // the stored pointers need no cleanup.
    lblmessage_ = new QLabel(bevel);
    lblmessage_->setObjectName(QStringLiteral("lblmessage"));
    lblmessage_->setWordWrap(true);
    content->addWidget(lblmessage_);
    Gauge_ = new QProgressBar(bevel);
    Gauge_->setObjectName(QStringLiteral("Gauge"));
    Gauge_->setRange(0, 100);
    Gauge_->setValue(0);
    content->addWidget(Gauge_);
}

} // namespace quiv
