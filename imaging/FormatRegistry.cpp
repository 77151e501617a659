/*
 * Keeps the registered readers and writers and finds the one that fits a stream or an extension.
 * Codecs are added at start-up; seal then sorts both lists and refuses further additions, so later
 * lookups only read them. A reader is sought by content first and by extension second, and the
 * info functions try a second reader, named by the extension, when the first one fails. The free
 * functions at the end forward to the single shared registry.
 */
#include "imaging/FormatRegistry.h"

#include "platform/FileIdentity.h"
#include "platform/SystemPath.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quiv {

namespace {

QString withoutLeadingDot(const QString& ext)
{
    return ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
}

// Peeking leaves the stream position alone, so the chosen codec still starts at the first byte. A
// shorter stream leaves zeros at the end of the header.
FileFormatReader::Header peekHeader(QIODevice& stream)
{
    FileFormatReader::Header header{};
    const QByteArray bytes = stream.peek(FileFormatReader::SignatureSize);
    std::memcpy(header.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return header;
}

template <typename List>
bool sortByExtension(List& list)
{
    // Equal neighbours count as ordered, so the result is true only if something had to move. The
    // stable sort keeps codecs with the same extension in registration order, which matters
    // because lookups return the first match.
    const auto outOfOrder = std::adjacent_find(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return CompareFileFormatExtensions(*a, *b) > 0;
    });
    if (outOfOrder == list.end())
        return false;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return CompareFileFormatExtensions(*a, *b) < 0;
    });
    return true;
}

// Puts the stream back where it was after the codec has read from it, for
// random-access and sequential streams alike.
class StreamPositionGuard {
public:
    explicit StreamPositionGuard(QIODevice& stream) : stream_(stream)
    {
        // A random-access stream is restored by seeking, a sequential one by rolling back a
        // transaction. If the caller already has a transaction open, the guard does nothing and
        // leaves the restoring to the caller, since QIODevice transactions do not nest.
        if (!stream_.isSequential())
            position_ = stream_.pos();
        else if (!stream_.isTransactionStarted()) {
            stream_.startTransaction();
            inTransaction_ = true;
        }
    }
    ~StreamPositionGuard()
    {
        if (inTransaction_)
            stream_.rollbackTransaction();
        else if (position_ >= 0)
            stream_.seek(position_);
    }
    StreamPositionGuard(const StreamPositionGuard&) = delete;
    StreamPositionGuard& operator=(const StreamPositionGuard&) = delete;

private:
    QIODevice& stream_;
    // Stays -1 for sequential streams, where there is no position to seek to.
    qint64 position_ = -1;
    bool inTransaction_ = false;
};

bool readInfoWith(const FileFormatReader& reader, QIODevice& stream, int index, ImageInfo& info) noexcept
{
    try {
        info = ImageInfo{};
        // Set before the codec runs, because the base ReadInfo leaves FormatName alone.
        info.FormatName = reader.Description();
        // The guard also restores the stream when ReadInfo throws, so a second reader can start
        // from the same place.
        StreamPositionGuard restore(stream);
        reader.ReadInfo(stream, index, info);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

FormatRegistry::FormatRegistry() = default;
FormatRegistry::~FormatRegistry() = default;

void FormatRegistry::addReader(std::unique_ptr<FileFormatReader> reader)
{
    // Once sealed, the list must not change: an addition would break the sorted order and could
    // disturb lookups running in other threads.
    if (sealed_)
        throw std::logic_error("format readers are registered during library start-up only");
    readers_.push_back(std::move(reader));
}

void FormatRegistry::addWriter(std::unique_ptr<FileFormatWriter> writer)
{
    if (sealed_)
        throw std::logic_error("format writers are registered during library start-up only");
    writers_.push_back(std::move(writer));
}

void FormatRegistry::setDefaultBMPWriter(std::unique_ptr<FileFormatWriter> writer)
{
    if (sealed_)
        throw std::logic_error("the default BMP writer is set during library start-up only");
    defaultBMPWriter_ = std::move(writer);
}

void FormatRegistry::seal()
{
    // Sorting comes last, after all additions, so the order of lookups depends on registration
    // only among equal extensions.
    SortFileFormatReaders(readers_);
    SortFileFormatWriters(writers_);
    sealed_ = true;
}

void FormatRegistry::clear() noexcept
{
    // Destroys the codecs, so pointers handed out by the find functions dangle from here on. The
    // registry can be filled again afterwards.
    defaultBMPWriter_.reset();
    readers_.clear();
    writers_.clear();
    sealed_ = false;
}

const FileFormatReader* FormatRegistry::findReader(QIODevice& stream,
                                                         const QString& ext) const noexcept
{
    try {
        const FileFormatReader::Header header = peekHeader(stream);
        // Signatures go first, so a file with a misleading extension is still recognised by its
        // content. Among several matching readers, the one sorted first wins.
        for (const auto& reader : readers_) {
            if (reader->HasSignature() && reader->CheckSignature(header))
                return reader.get();
        }
        const QString wanted = withoutLeadingDot(ext).toLower();
        if (wanted.isEmpty())
            return nullptr;
        for (const auto& reader : readers_) {
            // Readers with a signature are skipped here: they have just rejected the header, and a
            // matching extension does not overrule that. Such a stream can therefore end with no
            // reader.
            if (!reader->HasSignature() && reader->Extension() == wanted)
                return reader.get();
        }
    } catch (...) {
    }
    return nullptr;
}

const FileFormatReader* FormatRegistry::extensionFallback(const FileFormatReader* chosen,
                                                                const QString& ext) const noexcept
{
    const QString wanted = withoutLeadingDot(ext).toLower();
    if (wanted.isEmpty())
        return nullptr;
    for (const auto& reader : readers_) {
        // Unlike findReader, this accepts readers with a signature too. Only the first reader with
        // the extension is considered, and if that is the one already chosen the result is null,
        // since trying it again would gain nothing.
        if (reader->Extension() == wanted)
            return reader.get() == chosen ? nullptr : reader.get();
    }
    return nullptr;
}

// The writer is returned non-const because BeginWrite, WriteImage and EndWrite change its state.
FileFormatWriter* FormatRegistry::findWriter(const QString& ext) const noexcept
{
    const QString wanted = withoutLeadingDot(ext).toLower();
    for (const auto& writer : writers_) {
        if (writer->Extension() == wanted)
            return writer.get();
    }
    return nullptr;
}

bool FormatRegistry::imageStreamInfo(QIODevice& stream, const QString& ext, int index,
                                          ImageInfo& info) const noexcept
{
    try {
        info = ImageInfo{};
        const FileFormatReader* reader = findReader(stream, ext);
        if (!reader)
            return false;
        if (readInfoWith(*reader, stream, index, info))
            return true;
        // If the content matched one format but its codec failed, the extension gets a say: for
        // "bmp", the bmp reader is tried next, unless it was the one that failed.
        const FileFormatReader* named = extensionFallback(reader, ext);
        return named && readInfoWith(*named, stream, index, info);
    } catch (...) {
        return false;
    }
}

bool FormatRegistry::imageFileInfo(const QString& fileName, int index,
                                        ImageInfo& info) const noexcept
{
    try {
        // A path ending in a slash has no file name and is refused before anything is opened.
        if (QFileInfo(fileName).fileName().isEmpty() || !fileIdentity(fileName))
            return false;
        QFile stream;
        if (!openForReading(stream, fileName)) {
            info = ImageInfo{};
            return false;
        }
        return imageStreamInfo(stream, GetFileExtension(fileName), index, info);
    } catch (...) {
        return false;
    }
}

FormatRegistry& fileFormatRegistry() noexcept
{
    // Built on the first call; C++ makes that initialisation thread-safe.
    static FormatRegistry registry;
    return registry;
}

const FormatRegistry::Readers& FileFormatReaders() noexcept
{
    return fileFormatRegistry().readers();
}

const FormatRegistry::Writers& FileFormatWriters() noexcept
{
    return fileFormatRegistry().writers();
}

FileFormatWriter* DefaultBMPWriter() noexcept
{
    return fileFormatRegistry().defaultBMPWriter();
}

const FileFormatReader* FindFileFormatReader(QIODevice& stream, const QString& ext) noexcept
{
    return fileFormatRegistry().findReader(stream, ext);
}

const FileFormatReader* FileFormatReaderFallback(const FileFormatReader* chosen, const QString& ext) noexcept
{
    return fileFormatRegistry().extensionFallback(chosen, ext);
}

bool GetImageStreamInfo(QIODevice& stream, const QString& ext, int index, ImageInfo& info) noexcept
{
    return fileFormatRegistry().imageStreamInfo(stream, ext, index, info);
}

bool GetImageFileInfo(const QString& fileName, int index, ImageInfo& info) noexcept
{
    return fileFormatRegistry().imageFileInfo(fileName, index, info);
}

QString GetFileExtension(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension, while
    // "a/c.tar.GZ" gives "gz". A name ending in a dot gives an empty string.
    if (dot < 0 || dot < slash)
        return {};
    return fileName.mid(dot + 1).toLower();
}

int CompareFileFormatExtensions(const FileFormatCodec& a, const FileFormatCodec& b)
{
    // Compares UTF-8 bytes, so the order does not depend on the user's locale. The sign is reduced
    // to -1, 0 or 1, as strcmp promises no particular size.
    const int order = std::strcmp(a.Extension().toLower().toUtf8().constData(),
                                  b.Extension().toLower().toUtf8().constData());
    return (order > 0) - (order < 0);
}

bool SortFileFormatReaders(FormatRegistry::Readers& readers)
{
    return sortByExtension(readers);
}

bool SortFileFormatWriters(FormatRegistry::Writers& writers)
{
    return sortByExtension(writers);
}

} // namespace quiv
