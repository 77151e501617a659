// The insertion progress window of sheet runs, file lists and exports: a text,
// a bar and a Cancel button that stops the run.
#include "dialogs/editing/InsertionProgressDialog.h"

#include "dialogs/output/ThumbnailPageRenderer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quiv {

// The window hints ask for a title bar without a close button, which leaves Cancel and Esc as the
// ways to stop a run.
InsertionProgressDialog::InsertionProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dlginsertinfo"));
    setWindowTitle(QStringLiteral("File Insertion Progress"));
    lblinsert = new QLabel(this);
    lblinsert->setObjectName(QStringLiteral("lblinsert"));
    lblinsert->setWordWrap(true);
    AddDirPBar = new QProgressBar(this);
    AddDirPBar->setObjectName(QStringLiteral("AddDirPBar"));
    AddDirPBar->setRange(0, 100);
    AddDirPBar->setValue(0);
    AddDirPBar->hide();
    AfterStartCancel = new QPushButton(QStringLiteral("Cancel"), this);
    AfterStartCancel->setObjectName(QStringLiteral("AfterStartCancel"));
    dbinsert = new QCheckBox(this);
    dbinsert->setObjectName(QStringLiteral("dbinsert"));
    dbinsert->hide();

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblinsert);
    column->addWidget(AddDirPBar);
    column->addWidget(AfterStartCancel, 0, Qt::AlignHCenter);
    setMinimumWidth(360);

    connect(AfterStartCancel, &QPushButton::clicked, this, &InsertionProgressDialog::stopRun);
    // The newest window becomes the active one.
    current() = this;
}

InsertionProgressDialog::~InsertionProgressDialog() = default;

// The QPointer turns null by itself when the window is destroyed, so active() gives no dangling
// pointer and the destructor has nothing to reset.
QPointer<InsertionProgressDialog>& InsertionProgressDialog::current()
{
    static QPointer<InsertionProgressDialog> window;
    return window;
}

InsertionProgressDialog* InsertionProgressDialog::active()
{
    return current().data();
}

void InsertionProgressDialog::stepActive()
{
    // The bar stops at its maximum, even when a run makes more steps than the total it announced.
    if (InsertionProgressDialog* window = active())
        window->AddDirPBar->setValue(std::min(window->AddDirPBar->value() + 1, window->AddDirPBar->maximum()));
}

void InsertionProgressDialog::stopRun()
{
    thumbnailRunFlags().stop = true;
}

// The base class is not called, so the window stays up until the run's owner deletes it.
void InsertionProgressDialog::reject()
{
    stopRun();
}

void InsertionProgressDialog::showFor(const QString& caption, const QString& text, int total)
{
    setWindowTitle(caption);
    // A range of 0 to 0 would turn the bar into a busy indicator, so a total of 0 is raised to 1.
    AddDirPBar->setMaximum(std::max(total, 1));
    AddDirPBar->setValue(0);
    AddDirPBar->show();
    lblinsert->setText(text);
    dbinsert->setChecked(true);
    show();
    QCoreApplication::processEvents();
}

// The window belongs to the caller's owner, since a disabled dialog disables
// its child windows too; being modal itself, it takes input over the caller.
InsertionProgress::InsertionProgress(QWidget& caller, int total)
    : caller_(caller), window_(new InsertionProgressDialog(caller.parentWidget()))
{
    // Modality must be set before the window is shown to take effect.
    window_->setWindowModality(Qt::ApplicationModal);
    // A flag left over from an earlier cancelled run would otherwise end this one at its start.
    thumbnailRunFlags().stop = false;
    caller_.setEnabled(false);
    window_->showFor(QStringLiteral("Creating File List"),
                     QStringLiteral("A file list is being created for items in the current mode."), total);
}

InsertionProgress::~InsertionProgress()
{
    // Deleting the window also empties current(), so stepActive does nothing from here on.
    delete window_;
    caller_.setEnabled(true);
}

} // namespace quiv
