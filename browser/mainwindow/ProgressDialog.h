#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace quiv {

// The borderless progress window of long multi-file commands: a message and
// a gauge, shown without blocking the command.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    QLabel* messageLabel() const { return lblmessage_; }
    QProgressBar* Gauge() const { return Gauge_; }

private:
    QLabel* lblmessage_ = nullptr;
    QProgressBar* Gauge_ = nullptr;
};

} // namespace quiv
