/*
 * Keeps images in a vector of slots, with a hash from path to slot index for finding them. Both
 * are changed together: each path in the hash names the slot that holds it.
 */
#include "browser/thumbnails/ThumbnailMemoryCache.h"

#include <algorithm>

namespace quiv {

ThumbnailMemoryCache::ThumbnailMemoryCache(int slotCount) : slots_(std::max(0, slotCount)) {}

int ThumbnailMemoryCache::find(const QString& file) const
{
    return slotOf_.value(file, -1);
}

QImage ThumbnailMemoryCache::image(int slot) const
{
    if (slot < 0 || slot >= slotCount())
        return {};
    return slots_[std::size_t(slot)].image;
}

QImage ThumbnailMemoryCache::lookup(const QString& file) const
{
    return image(find(file));
}

void ThumbnailMemoryCache::add(const QString& file, const QImage& thumbnail)
{
    // A file already kept retains its old image, so a changed file has to be invalidated before
    // its new thumbnail is added.
    if (slots_.empty() || file.isEmpty() || thumbnail.isNull() || slotOf_.contains(file))
        return;
    // Wrapping waits until the next add, so slots appended meanwhile are used first: with next_ at
    // 100 and growth to 120, slot 100 is written, not 0.
    if (next_ >= slotCount())
        next_ = 0;
    Slot& slot = slots_[std::size_t(next_)];
    if (!slot.file.isEmpty())
        slotOf_.remove(slot.file);
    slot.file = file;
    slot.image = thumbnail;
    slotOf_.insert(file, next_);
    ++next_;
}

void ThumbnailMemoryCache::invalidate(const QString& file)
{
    const int slot = find(file);
    if (slot < 0)
        return;
    slotOf_.remove(file);
    slots_[std::size_t(slot)] = Slot();
}

void ThumbnailMemoryCache::clear()
{
    for (Slot& slot : slots_)
        slot = Slot();
    slotOf_.clear();
    next_ = 0;
}

void ThumbnailMemoryCache::ensureSlots(int count)
{
    if (count > slotCount())
        slots_.resize(std::size_t(count));
}

} // namespace quiv
