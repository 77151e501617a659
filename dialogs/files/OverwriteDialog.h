// The overwrite prompt: the file about to be replaced beside the one replacing it, and the five answers.
#pragma once

#include <QDialog>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quiv {

class Settings;
class ImageView;

// The answer to "Are you sure you want to replace the file", numbered as the
// file commands have always acted on it.
enum class OverwriteAnswer : int { OverwriteAll = 1, Overwrite = 2, Renamed = 3, Skip = 4, Cancel = 5 };

// What the prompt decided: with Renamed, `target` is the new path the user
// chose for the incoming file (a free name in the target's folder); otherwise
// it is the target that was asked about.
struct OverwriteDecision {
    OverwriteAnswer answer = OverwriteAnswer::Cancel;
    QString target;
};

// Asks whether `target` may be replaced by `source`. The source is a full path,
// or only a file name when the incoming content has no file yet (a save from
// memory). Uses the settings RenameSuffix and ShowPreview, and stores the
// latter when the user changes it.
OverwriteDecision promptOverwrite(const QString& target, const QString& source, Settings& settings);

// Whoever answers promptOverwrite. Until one is installed every question is
// answered Cancel, so nothing is ever replaced unasked; the program installs
// OverwriteDialogQuestions, tests a ScriptedOverwriteQuestions.
class OverwriteQuestions {
public:
    virtual ~OverwriteQuestions() = default;
    virtual OverwriteDecision ask(const QString& target, const QString& source, Settings& settings) = 0;
};
void installOverwriteQuestions(std::unique_ptr<OverwriteQuestions> replacement);

// Shows OverwriteDialog modally over the active window.
class OverwriteDialogQuestions : public OverwriteQuestions {
public:
    OverwriteDecision ask(const QString& target, const QString& source, Settings& settings) override;
};

// Answers from a queue (Renamed takes its new path from the queued decision)
// and records every question; once the queue is empty each one gets Cancel.
class ScriptedOverwriteQuestions : public OverwriteQuestions {
public:
    struct Question {
        QString target;
        QString source;
    };
    OverwriteDecision ask(const QString& target, const QString& source, Settings& settings) override;
    void queue(OverwriteAnswer answer, const QString& renamedTarget = QString());
    const std::vector<Question>& asked() const { return asked_; }

private:
    std::deque<OverwriteDecision> answers_;
    std::vector<Question> asked_;
};

// Installs a ScriptedOverwriteQuestions while it lives.
class ScopedScriptedOverwrite {
public:
    ScopedScriptedOverwrite();
    ~ScopedScriptedOverwrite();
    ScopedScriptedOverwrite(const ScopedScriptedOverwrite&) = delete;
    ScopedScriptedOverwrite& operator=(const ScopedScriptedOverwrite&) = delete;

    ScriptedOverwriteQuestions& script() { return *script_; }

private:
    ScriptedOverwriteQuestions* script_;
};

// The form itself, for one question ("Overwrite Confirmation").
class OverwriteDialog : public QDialog {
    Q_OBJECT
public:
    OverwriteDialog(const QString& target, const QString& source, Settings& settings, QWidget* parent = nullptr);

    // The decision once the form has closed (or been answered by a handler).
    OverwriteDecision decision() const;

    void fillQuestion();
    void updateAllButton();
    void chooseRename();
    void confirmAnswer();
    void answerOverwriteAll();
    void applyPreviewChoice();

    QLabel* targetNameLabel() const { return lblnewname_; }
    QLabel* targetDetailsLabel() const { return lblnewdata_; }
    QLabel* targetDateLabel() const { return lblnewdate_; }
    QLabel* sourceNameLabel() const { return lbloldname_; }
    QLabel* sourceDetailsLabel() const { return lblolddata_; }
    QLabel* sourceDateLabel() const { return lblolddate_; }
    ImageView* targetPreview() const { return PGnewimage_; }
    ImageView* sourcePreview() const { return PGoldimage_; }
    QCheckBox* renameCheckBox() const { return chkrename_; }
    QLineEdit* newNameEdit() const { return edtnewname_; }
    QLineEdit* newExtensionEdit() const { return edtnewext_; }
    QPushButton* okButton() const { return btnok_; }
    QPushButton* overwriteAllButton() const { return btnall_; }
    QPushButton* skipButton() const { return btnSkip_; }
    QPushButton* cancelButton() const { return btnCancel_; }
    QCheckBox* previewCheckBox() const { return chkshowpreview_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    ImageView* addPreview(const char* name);
    void showFileFacts(const QString& path, QLabel* nameLabel, QLabel* dataLabel, QLabel* dateLabel,
                       bool withFacts);
    bool sourceIsFile() const;
    bool acceptNewName();

    QString target_;
    QString source_;
    QString chosenTarget_;
    Settings& settings_;
    bool allPressed_ = false;
    bool shownOnce_ = false;

    QLabel* lblnewname_ = nullptr;
    QLabel* lblnewdata_ = nullptr;
    QLabel* lblnewdate_ = nullptr;
    QLabel* lbloldname_ = nullptr;
    QLabel* lblolddata_ = nullptr;
    QLabel* lblolddate_ = nullptr;
    ImageView* PGnewimage_ = nullptr;
    ImageView* PGoldimage_ = nullptr;
    QCheckBox* chkrename_ = nullptr;
    QLineEdit* edtnewname_ = nullptr;
    QLineEdit* edtnewext_ = nullptr;
    QPushButton* btnok_ = nullptr;
    QPushButton* btnall_ = nullptr;
    QPushButton* btnSkip_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QCheckBox* chkshowpreview_ = nullptr;
};

} // namespace quiv
