// The file associations window AssociationsDialog: per group of picture types, this program or the previous handler.
#pragma once

#include "platform/FileAssociations.h"

#include <QDialog>

#include <vector>

class QLabel;
class QRadioButton;

namespace quiv {

class Settings;

// Shows, per row of FileAssociations::rows(), whether double-clicking such a
// file on the desktop opens it here ("Quiv Viewer") or with the handler it had
// before (captioned with that handler, "None" when there was none). OK writes
// the desktop entry and every row's choice; Set All chooses this program for
// every row and runs OK (result kSetAllResult).
//
// Usage (the options dialog's associations button):
//     AssociationsDialog dialog(QCoreApplication::applicationFilePath(), &settings, this);
//     dialog.exec();
class AssociationsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSetAllResult = 8;

    // settings: whose AllowDoubleClick OK turns on; may be null.
    AssociationsDialog(const QString& programFile, Settings* settings, QWidget* parent = nullptr);

    void saveAssociations();
    void associateAll();

    QRadioButton* ownButton(int row) const { return rows_[row].own; }
    QRadioButton* otherButton(int row) const { return rows_[row].other; }
    int rowCount() const { return int(rows_.size()); }

private:
    struct Row {
        QLabel* label = nullptr;
        QRadioButton* own = nullptr;   // Tag 7
        QRadioButton* other = nullptr; // Tag 9
    };
    void readAssociations();
    bool writeAssociations();

    FileAssociations associations_;
    Settings* settings_;
    std::vector<Row> rows_;
};

} // namespace quiv
