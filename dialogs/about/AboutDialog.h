#pragma once

#include "dialogs/about/SplashDialog.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quiv {

// The About window: the program's picture and version, links to the maker's
// web site and mail address (each shown only when its address is set) and a
// Close button.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& webAddress, const QString& mailAddress, QWidget* parent = nullptr,
                    const QString& programFile = QString());

    QLabel* ProgramIcon() const { return ProgramIcon_; }
    const VersionLabels& versionLabels() const { return labels_; }
    QLabel* webAddressLabel() const { return lbltovane_; }
    QLabel* emailAddressLabel() const { return lblemail_; }

    void openWebSite();
    void openMailAddress();

    // Escape closes the window like its Close button.
    void reject() override { done(1); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildAboutWindow(const QString& programFile);
    QLabel* linkLabel(const char* name, const QString& address, QPoint position);

    QString webAddress_;
    QString mailAddress_;
    QLabel* ProgramIcon_ = nullptr;
    QFrame* bevel_ = nullptr;
    VersionLabels labels_;
    QLabel* lbltovane_ = nullptr;
    QLabel* lblemail_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};

} // namespace quiv
