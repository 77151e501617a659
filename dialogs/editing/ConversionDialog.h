// The save-and-convert dialog and the routines that write the main window's working image to a file.
#pragma once

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quiv {

class Settings;
class MainWindow;
class ImageSaveDialog;
class PixelGraphic;

class ConversionDialog : public QDialog {
public:
    explicit ConversionDialog(MainWindow& window);
    ~ConversionDialog() override;

    // The save routines; none uses a dialog, each reports success and lets no exception out.
    // saveWorkingImage writes the working image by the name's extension and reports a failure.
    static bool saveWorkingImage(MainWindow& window, const QString& file);
    static bool saveAsJpeg(PixelGraphic& image, const QString& file, int quality, bool progressive);
    // Without direct, the image is saved through an 8-bit copy with an optimised palette.
    static bool saveInOtherFormat(PixelGraphic& image, const QString& file, bool direct);
    // The quality of a JPEG save: the default one, or the one the user picks.
    static int chooseJpegQuality(Settings& settings, QWidget* parent);
    static int askJpegQuality(const QString& question, QWidget* parent);

    // The extension (with its dot) proposed for the destination; kept for the run.
    static QString rememberedExtension();
    static void setRememberedExtension(const QString& ext);

    QLineEdit* CurrEdit = nullptr;
    QLineEdit* DestnEdit = nullptr;
    QPushButton* Choosedirbtn = nullptr;
    QRadioButton* rdbjustsave = nullptr;
    QRadioButton* BMPbtn = nullptr;
    QCheckBox* DeleteOriginalchk = nullptr;
    QPushButton* okButton = nullptr;
    ImageSaveDialog* SaveDialog1 = nullptr;

    void fillFromCurrentFile();
    void saveOrConvert();
    void browseForDestination();
    void enableSaveAsControls();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool confirmedWarnings();
    void saveInPlace();
    void saveAs();
    // The trimmed destination when it names a folder and a writable format; reported otherwise.
    std::optional<QString> validDestination();

    MainWindow& window_;
};

} // namespace quiv
