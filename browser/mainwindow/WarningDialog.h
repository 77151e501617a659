#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace quiv {

// The reminder box: a heading, a text and "Always remind me about this
// matter". Ticking or clearing the check box closes the box at once.
class WarningDialog : public QDialog {
    Q_OBJECT
public:
    explicit WarningDialog(QWidget* parent = nullptr);

    QLabel* headingLabel() const { return lblHeading_; }
    QLabel* warningLabel() const { return lblwarning_; }
    QCheckBox* remindAgainCheckBox() const { return chkdontremind_; }
    QPushButton* okButton() const { return btnok_; }

    // Grows the box downwards when the text needs more lines than it has room for.
    void fitText();

private:
    QFrame* Bevel1_ = nullptr;
    QLabel* lblHeading_ = nullptr;
    QLabel* lblwarning_ = nullptr;
    QCheckBox* chkdontremind_ = nullptr;
    QPushButton* btnok_ = nullptr;
};

} // namespace quiv
