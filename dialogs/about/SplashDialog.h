#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace quiv {

// The program's picture: a Windows bitmap beside the program file with the
// extension ".spl" when there is a readable one, else the built-in picture.
QImage splashPicture(const QString& programFile);

// The label "ProgramIcon" showing the picture at the window's top left corner.
QLabel* createProgramIcon(QWidget* window, const QImage& picture);

void centreOnScreen(QWidget* window);

// The two version labels drawn over the picture: the text with its grey
// shadow one pixel to the right and below.
struct VersionLabels {
    QLabel* lblversion = nullptr;
    QLabel* lblversionshadow = nullptr;

    static VersionLabels create(QWidget* parent);
    void showVersion(const QString& version) const;
};

// The window shown while the main window is set up.
class SplashDialog : public QWidget {
    Q_OBJECT
public:
    // An empty program file means the running program.
    explicit SplashDialog(const QString& programFile = QString(), QWidget* parent = nullptr);

    QLabel* ProgramIcon() const { return ProgramIcon_; }
    const VersionLabels& versionLabels() const { return labels_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildSplashWindow(const QString& programFile);
    void placeVersionAndCentre();

    QLabel* ProgramIcon_ = nullptr;
    VersionLabels labels_;
};

} // namespace quiv
