#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <vector>

namespace quiv {

// Decoded thumbnails of the files painted last, in a fixed number of slots
// replaced strictly round robin (oldest write first; a freed slot gets no
// preference). Keys are exact paths. GUI thread only.
class ThumbnailMemoryCache {
public:
    // No slots means no memory cache: nothing is kept.
    explicit ThumbnailMemoryCache(int slotCount = 100);

    int slotCount() const { return int(slots_.size()); }
    // The slot holding the file, or -1.
    int find(const QString& file) const;
    // The thumbnail of a slot; a null image for a free slot or a bad index.
    QImage image(int slot) const;
    // The file's thumbnail, a null image when it is not kept.
    QImage lookup(const QString& file) const;

    // Keeps the thumbnail in the next slot unless the file already has one.
    void add(const QString& file, const QImage& thumbnail);
    // Frees the file's slot.
    void invalidate(const QString& file);
    // Frees every slot and starts the round again at slot 0.
    void clear();
    // Adds free slots after the existing ones until there are at least
    // `count`: a view showing more cells than there are slots would otherwise
    // keep replacing its own thumbnails.
    void ensureSlots(int count);

    // The slot the next add writes.
    int nextSlot() const { return next_; }

private:
    struct Slot {
        QString file; // empty: free
        QImage image;
    };

    std::vector<Slot> slots_;
    QHash<QString, int> slotOf_;
    int next_ = 0;
};

} // namespace quiv
