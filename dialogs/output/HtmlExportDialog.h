// HtmlExportDialog: the "Create Web Thumbnail Index" dialog that writes the current list as numbered HTML pages of thumbnails.
#pragma once

#include "browser/exports/ExportProgress.h"
#include "dialogs/output/HtmlPages.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quiv {

class MainWindow;
class LinkLabel;
class ImageOpenDialog;

class HtmlExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit HtmlExportDialog(MainWindow& window, QWidget* parent = nullptr);
    ~HtmlExportDialog() override;

    // A colour as "#RRGGBB" with upper-case digits.
    static QString colourToHtmlHex(const QColor& colour);
    // A thumbnail count rounded to a multiple of 5 the way the count box does.
    static int roundedThumbnailCount(int value);

    // The pages are made under this progress instead of the insertion
    // progress window's.
    void setProgress(ExportProgress* progress) { progress_ = progress; }

    // The options of the pages from the controls.
    HtmlPageOptions pageOptions() const;
    // The thumbnails, then the pages; no page is written unless all are made.
    ExportOutcome ExportHTML();

    void browseForHtmlFile();
    void exportPages();
    void chooseColour(int which);
    void roundThumbnailCount();
    void enableHomeLink();
    void enableCustomHeading();
    void askThumbnailQuality();
    void showMoreOptions();
    void configureForWeb();
    void browseForButtonImage(bool next);
    void enableButtonImages();

    QLabel* Label1 = nullptr;
    QLineEdit* edtHTMLfile = nullptr;
    QPushButton* btnhtmlbrowse = nullptr;
    QRadioButton* rdbcolumns = nullptr;
    QRadioButton* rdbdescr = nullptr;
    QSpinBox* spnthumbno = nullptr;
    QCheckBox* chkrelativelink = nullptr;
    LinkLabel* btnmore = nullptr;
    LinkLabel* btnweb = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QTabWidget* pgcHTMLOptions = nullptr;
    QCheckBox* chkCustomHeading = nullptr;
    QLineEdit* edtheading = nullptr;
    QLabel* lblsize = nullptr;
    QComboBox* Cmbheadingsize = nullptr;
    QCheckBox* chkaddHPLink = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* edthpname = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* edthplink = nullptr;
    QSpinBox* SpnThumbW = nullptr;
    QSpinBox* SpnThumbH = nullptr;
    QLineEdit* edtJpegSetting = nullptr;
    QCheckBox* Chksavetohtmldir = nullptr;
    QSpinBox* spnImageborder = nullptr;
    QLineEdit* edtbodytext = nullptr;
    QLineEdit* edtbgcolor = nullptr;
    QLineEdit* edtlink = nullptr;
    QLineEdit* edtvlink = nullptr;
    QCheckBox* chkdontshowfilenames = nullptr;
    QCheckBox* Chkusecustombuttons = nullptr;
    QLineEdit* edtpreviousfile = nullptr;
    QLineEdit* edtnextfile = nullptr;
    ImageOpenDialog* PGOpenHTMLImage = nullptr; // the button image chooser

private:
    void createControls();
    QWidget* makeCustomPage();
    QWidget* makeThumbnailsPage();
    QWidget* makeColoursPage();
    QWidget* makeOtherPage();
    QString pageTitle() const;
    bool copyButtonImages();
    ThumbnailFiles writeThumbnails(const HtmlPageOptions& options, bool& stopped);
    ExportOutcome writePages(const QList<HtmlPage>& pages);

    MainWindow& window_;
    ExportProgress* progress_ = nullptr;
    QList<QLineEdit*> colourEdits_;
    QList<QWidget*> colourPanels_;
    QList<QWidget*> homeLinkControls_;
    QList<QWidget*> buttonImageControls_;
};

} // namespace quiv
