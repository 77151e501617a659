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

TFileFormatReader::Header peekHeader(QIODevice& stream)
{
    TFileFormatReader::Header header{};
    const QByteArray bytes = stream.peek(TFileFormatReader::SignatureSize);
    std::memcpy(header.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return header;
}

template <typename List>
bool sortByExtension(List& list)
{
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
    qint64 position_ = -1;
    bool inTransaction_ = false;
};

bool readInfoWith(const TFileFormatReader& reader, QIODevice& stream, int index, TImageInfo& info) noexcept
{
    try {
        info = TImageInfo{};
        info.FormatName = reader.Description();
        StreamPositionGuard restore(stream);
        reader.ReadInfo(stream, index, info);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TFileFormatRegistry::TFileFormatRegistry() = default;
TFileFormatRegistry::~TFileFormatRegistry() = default;

void TFileFormatRegistry::addReader(std::unique_ptr<TFileFormatReader> reader)
{
    if (sealed_)
        throw std::logic_error("format readers are registered during library start-up only");
    readers_.push_back(std::move(reader));
}

void TFileFormatRegistry::addWriter(std::unique_ptr<TFileFormatWriter> writer)
{
    if (sealed_)
        throw std::logic_error("format writers are registered during library start-up only");
    writers_.push_back(std::move(writer));
}

void TFileFormatRegistry::setDefaultBMPWriter(std::unique_ptr<TFileFormatWriter> writer)
{
    if (sealed_)
        throw std::logic_error("the default BMP writer is set during library start-up only");
    defaultBMPWriter_ = std::move(writer);
}

void TFileFormatRegistry::seal()
{
    SortFileFormatReaders(readers_);
    SortFileFormatWriters(writers_);
    sealed_ = true;
}

void TFileFormatRegistry::clear() noexcept
{
    defaultBMPWriter_.reset();
    readers_.clear();
    writers_.clear();
    sealed_ = false;
}

const TFileFormatReader* TFileFormatRegistry::findReader(QIODevice& stream,
                                                         const QString& ext) const noexcept
{
    try {
        const TFileFormatReader::Header header = peekHeader(stream);
        for (const auto& reader : readers_) {
            if (reader->HasSignature() && reader->CheckSignature(header))
                return reader.get();
        }
        const QString wanted = withoutLeadingDot(ext).toLower();
        if (wanted.isEmpty())
            return nullptr;
        for (const auto& reader : readers_) {
            if (!reader->HasSignature() && reader->Extension() == wanted)
                return reader.get();
        }
    } catch (...) {
    }
    return nullptr;
}

const TFileFormatReader* TFileFormatRegistry::extensionFallback(const TFileFormatReader* chosen,
                                                                const QString& ext) const noexcept
{
    const QString wanted = withoutLeadingDot(ext).toLower();
    if (wanted.isEmpty())
        return nullptr;
    for (const auto& reader : readers_) {
        if (reader->Extension() == wanted)
            return reader.get() == chosen ? nullptr : reader.get();
    }
    return nullptr;
}

TFileFormatWriter* TFileFormatRegistry::findWriter(const QString& ext) const noexcept
{
    const QString wanted = withoutLeadingDot(ext).toLower();
    for (const auto& writer : writers_) {
        if (writer->Extension() == wanted)
            return writer.get();
    }
    return nullptr;
}

bool TFileFormatRegistry::imageStreamInfo(QIODevice& stream, const QString& ext, int index,
                                          TImageInfo& info) const noexcept
{
    try {
        info = TImageInfo{};
        const TFileFormatReader* reader = findReader(stream, ext);
        if (!reader)
            return false;
        if (readInfoWith(*reader, stream, index, info))
            return true;
        const TFileFormatReader* named = extensionFallback(reader, ext);
        return named && readInfoWith(*named, stream, index, info);
    } catch (...) {
        return false;
    }
}

bool TFileFormatRegistry::imageFileInfo(const QString& fileName, int index,
                                        TImageInfo& info) const noexcept
{
    try {
        if (QFileInfo(fileName).fileName().isEmpty() || !fileIdentity(fileName))
            return false;
        QFile stream;
        if (!openForReading(stream, fileName)) {
            info = TImageInfo{};
            return false;
        }
        return imageStreamInfo(stream, GetFileExtension(fileName), index, info);
    } catch (...) {
        return false;
    }
}

TFileFormatRegistry& fileFormatRegistry() noexcept
{
    static TFileFormatRegistry registry;
    return registry;
}

const TFileFormatRegistry::Readers& FileFormatReaders() noexcept
{
    return fileFormatRegistry().readers();
}

const TFileFormatRegistry::Writers& FileFormatWriters() noexcept
{
    return fileFormatRegistry().writers();
}

TFileFormatWriter* DefaultBMPWriter() noexcept
{
    return fileFormatRegistry().defaultBMPWriter();
}

const TFileFormatReader* FindFileFormatReader(QIODevice& stream, const QString& ext) noexcept
{
    return fileFormatRegistry().findReader(stream, ext);
}

const TFileFormatReader* FileFormatReaderFallback(const TFileFormatReader* chosen, const QString& ext) noexcept
{
    return fileFormatRegistry().extensionFallback(chosen, ext);
}

bool GetImageStreamInfo(QIODevice& stream, const QString& ext, int index, TImageInfo& info) noexcept
{
    return fileFormatRegistry().imageStreamInfo(stream, ext, index, info);
}

bool GetImageFileInfo(const QString& fileName, int index, TImageInfo& info) noexcept
{
    return fileFormatRegistry().imageFileInfo(fileName, index, info);
}

QString GetFileExtension(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return {};
    return fileName.mid(dot + 1).toLower();
}

int CompareFileFormatExtensions(const TFileFormatReaderWriter& a, const TFileFormatReaderWriter& b)
{
    const int order = std::strcmp(a.Extension().toLower().toUtf8().constData(),
                                  b.Extension().toLower().toUtf8().constData());
    return (order > 0) - (order < 0);
}

bool SortFileFormatReaders(TFileFormatRegistry::Readers& readers)
{
    return sortByExtension(readers);
}

bool SortFileFormatWriters(TFileFormatRegistry::Writers& writers)
{
    return sortByExtension(writers);
}

} // namespace quiv
