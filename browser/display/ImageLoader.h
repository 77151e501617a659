#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace quiv {

class PixelGraphic;

// How a picture is decoded for the image pane.
enum class LoadRoute {
    Jpeg,    // ".jpg" and ".jpeg": the reduced-scale JPEG decode
    Library, // every other format: the image library's readers
};

struct ImageLoadRequest {
    QString file;
    LoadRoute route = LoadRoute::Library;
    // The fast-loading button is pressed: JPEG pictures are decoded reduced
    // by the fast-display scale, library readers may load fast.
    bool fast = false;
    int fastMode = 1;  // the fast-display rule (1 to 4)
    QSize panel;       // the image panel the scale is chosen for
    bool colours256 = false; // reduce to an optimised palette of 252 colours

    bool operator==(const ImageLoadRequest&) const = default;
};

struct ImageLoadResult {
    enum class Outcome { Done, Stopped, UnknownFormat, Failed };

    std::uint64_t generation = 0;
    QString file;
    Outcome outcome = Outcome::Failed;
    // What was decoded: the whole picture when Done, the part decoded before
    // the stop when Stopped; empty after a failure.
    std::unique_ptr<PixelGraphic> picture;
    // JPEG in fast mode: the fast-display scale chosen and its shrink decision.
    bool fastScaled = false;
    int fastScale = 1;
    bool shrink = false;
};

// Decodes the shown picture on a worker thread, and the picture expected
// next on a second one while the first is looked at. Progress and the result
// of the shown picture's load come back on the GUI thread as posted events
// stamped with the load's generation; anything from an earlier load is
// dropped. A load of the picture decoded ahead takes that decode over (done
// or still running) instead of reading the file again, unless the file
// changed since. The workers read nothing of the GUI's: each owns its request
// and the image it decodes into. At most the picture ahead and the load's
// own are held.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageLoader(QObject* parent = nullptr);
    ~ImageLoader() override;

    // Ends any earlier load (its events are dropped) and starts this one;
    // returns its generation. A decode ahead of another picture is dropped.
    std::uint64_t start(ImageLoadRequest request);
    // Asks the running load to stop at its next progress step; it still
    // reports, with what it decoded, as Stopped.
    void stop();
    // Stops the running load and drops whatever it still reports.
    void abandon();
    // Waits until the worker has ended (after stop or abandon, at once).
    void wait();
    std::uint64_t generation() const { return generation_; }
    bool running() const { return running_; }

    // Decodes the picture of the request ahead of its load, replacing an
    // earlier decode ahead of another picture.
    void decodeAhead(ImageLoadRequest request);
    void dropDecodeAhead();
    // The file decoded (or being decoded) ahead; empty for none.
    QString fileAhead() const;
    // The decode ahead has ended.
    bool decodedAhead() const;

signals:
    void progress(std::uint64_t generation, int step, int max);
    void finished(std::shared_ptr<ImageLoadResult> result);

protected:
    void customEvent(QEvent* event) override;

private:
    struct Decode;

    std::unique_ptr<Decode> launch(ImageLoadRequest request);
    bool canTakeOver(const ImageLoadRequest& request) const;
    void retire(std::unique_ptr<Decode>& decode);
    void run(Decode& decode);
    void decodeInto(Decode& decode, ImageLoadResult& result);
    void post(QEvent* event);

    std::unique_ptr<Decode> load_;  // the shown picture's
    std::unique_ptr<Decode> ahead_; // the picture expected next
    std::vector<std::unique_ptr<Decode>> retired_; // stopping, not yet ended
    std::uint64_t nextTicket_ = 0;
    std::uint64_t generation_ = 0;
    bool running_ = false;
};

} // namespace quiv
