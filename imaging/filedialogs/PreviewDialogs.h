// The open and save file dialogs for images, with a preview panel and an information panel.
#pragma once

#include "imaging/FileFormat.h"
#include "imaging/PixelGraphic.h"

#include <QFileDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace quiv {

class FilePreviewPanel;
class ImageInfoPanel;

// Loads a reduced preview of one file on a thread of its own; the result and
// its progress reach the dialog as queued calls stamped with the load's number.
class FilePreviewLoader {
public:
    struct Request {
        QString fileName;
        QSize largest;
        StretchMode stretchMode = smPrecise;
        unsigned generation = 0;
    };
    using Ready = std::function<void(unsigned generation, std::shared_ptr<PixelGraphic> preview)>;
    using Progress = std::function<void(unsigned generation, int stage, int percent)>;

    ~FilePreviewLoader();
    void start(const Request& request, Ready ready, Progress progress);
    // Asks the running load to end and waits for it.
    void stop();

private:
    void run(const Request& request, const Ready& ready, const Progress& progress);

    std::thread thread_;
    std::atomic<bool> terminated_{false};
};

// Which progress reports of a load are passed on: a changed percent, at most
// one in each tenth of a second unless it enters another sixteenth.
class PreviewProgressThrottle {
public:
    bool pass(int percent, std::int64_t milliseconds);

private:
    int lastPercent_ = 0;
    std::int64_t lastTick_ = 0;
    bool first_ = true;
};

class ImageOpenDialog : public QFileDialog {
public:
    explicit ImageOpenDialog(QWidget* parent = nullptr);
    ~ImageOpenDialog() override;

    // Shows the dialog; true when a file was chosen (then FileName holds it).
    virtual bool Execute();
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // A filter of "Description|patterns|" pairs; used when UseDefaultFilter is off.
    void SetFilter(const QString& filter) { filter_ = filter; }
    QString Filter() const { return filter_; }
    bool UseDefaultFilter() const { return useDefaultFilter_; }
    void SetUseDefaultFilter(bool value) { useDefaultFilter_ = value; }
    void SetStretchMode(StretchMode mode) { stretchMode_ = mode; }
    void SetProgressClockVisible(bool value) { progressClockVisible_ = value; }
    void SetShowInfo(bool value) { showInfo_ = value; }

    virtual QString GetFilterExtension(int filterIndex) const;
    virtual int CountListedFormats() const;
    virtual QString BuildFilter() const;

    // A new selection: clears information and preview and restarts the resting wait.
    void SelectionChanged(const QString& path);

    // What the panels show (for the dialog's users and tests).
    bool InfoValid() const { return infoValid_; }
    const ImageInfo& Info() const { return info_; }
    const PixelGraphic* Preview() const { return preview_.get(); }
    int LoadsStarted() const { return loadsStarted_; }

protected:
    // Puts the filter into the dialog and selects the entry FilterIndex.
    void applyFilter();
    int currentFilterIndex() const;

private:
    void readInfoAndStartLoader();
    void previewReady(unsigned generation, std::shared_ptr<PixelGraphic> preview);
    void loaderProgress(unsigned generation, int stage, int percent);
    void stopLoading();

    QString fileName_;
    QString filter_;
    int filterIndex_ = 1;
    bool useDefaultFilter_ = true;
    StretchMode stretchMode_ = smPrecise;
    bool progressClockVisible_ = true;
    bool showInfo_ = true;

    FilePreviewPanel* previewPanel_ = nullptr;
    ImageInfoPanel* infoPanel_ = nullptr;
    QTimer restTimer_;
    QString selected_;
    bool infoValid_ = false;
    ImageInfo info_;
    std::shared_ptr<PixelGraphic> preview_;
    unsigned generation_ = 0;
    int loadsStarted_ = 0;
    FilePreviewLoader loader_;
};

// The save dialog: the writers' filter, and the name's extension kept in step
// with the chosen type.
class ImageSaveDialog : public ImageOpenDialog {
public:
    explicit ImageSaveDialog(QWidget* parent = nullptr);

    bool Execute() override;
    QString GetFilterExtension(int filterIndex) const override;
    int CountListedFormats() const override;
    QString BuildFilter() const override;

    // The chosen type changed: the name box and the default suffix follow it.
    void TypeChanged();
};

} // namespace quiv
