#pragma once

#include "imaging/FileFormat.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace quiv {

// The two lists of format codecs. They are filled during library start-up,
// sorted once by extension when start-up ends (sealing them), and never change
// afterwards, so that any thread may read them without a lock.
class FormatRegistry {
public:
    using Readers = std::vector<std::unique_ptr<FileFormatReader>>;
    using Writers = std::vector<std::unique_ptr<FileFormatWriter>>;

    FormatRegistry();
    ~FormatRegistry();
    FormatRegistry(const FormatRegistry&) = delete;
    FormatRegistry& operator=(const FormatRegistry&) = delete;

    // Registration; refused (std::logic_error) once the registry is sealed.
    void addReader(std::unique_ptr<FileFormatReader> reader);
    void addWriter(std::unique_ptr<FileFormatWriter> writer);
    // The BMP writer kept outside the lists, through which streamed images are written.
    void setDefaultBMPWriter(std::unique_ptr<FileFormatWriter> writer);

    // Sorts both lists by extension and closes them to registration.
    void seal();
    bool sealed() const noexcept { return sealed_; }
    // Frees every codec and opens the registry again (library shut-down).
    void clear() noexcept;

    const Readers& readers() const noexcept { return readers_; }
    const Writers& writers() const noexcept { return writers_; }
    FileFormatWriter* defaultBMPWriter() const noexcept { return defaultBMPWriter_.get(); }

    // The reader for a stream: by signature first, then by extension among the
    // readers without a signature. Never throws; the stream does not move.
    const FileFormatReader* findReader(QIODevice& stream, const QString& ext) const noexcept;
    // The reader that ext names (case ignored, one leading dot stripped) when it
    // is another than chosen: a file that the reader chosen by its content
    // refuses may still be what its name says. Null when there is none.
    const FileFormatReader* extensionFallback(const FileFormatReader* chosen, const QString& ext) const noexcept;
    // The first writer whose extension equals ext (case ignored, one leading dot stripped).
    FileFormatWriter* findWriter(const QString& ext) const noexcept;
    // What a stream or file holds; never throws; the stream position is restored.
    bool imageStreamInfo(QIODevice& stream, const QString& ext, int index, ImageInfo& info) const noexcept;
    bool imageFileInfo(const QString& fileName, int index, ImageInfo& info) const noexcept;

private:
    Readers readers_;
    Writers writers_;
    std::unique_ptr<FileFormatWriter> defaultBMPWriter_;
    bool sealed_ = false;
};

// The library's registry.
FormatRegistry& fileFormatRegistry() noexcept;

// The same services over the library's registry.
const FormatRegistry::Readers& FileFormatReaders() noexcept;
const FormatRegistry::Writers& FileFormatWriters() noexcept;
FileFormatWriter* DefaultBMPWriter() noexcept;
const FileFormatReader* FindFileFormatReader(QIODevice& stream, const QString& ext) noexcept;
const FileFormatReader* FileFormatReaderFallback(const FileFormatReader* chosen, const QString& ext) noexcept;
bool GetImageStreamInfo(QIODevice& stream, const QString& ext, int index, ImageInfo& info) noexcept;
bool GetImageFileInfo(const QString& fileName, int index, ImageInfo& info) noexcept;

// The extension of a file name from its last dot, lower case, without the dot;
// empty when there is none.
QString GetFileExtension(const QString& fileName);
// -1, 0 or 1 by ordinal comparison of the lower-case extensions.
int CompareFileFormatExtensions(const FileFormatCodec& a, const FileFormatCodec& b);

// Sort a list by extension only when some neighbours are out of order; true when it sorted.
bool SortFileFormatReaders(FormatRegistry::Readers& readers);
bool SortFileFormatWriters(FormatRegistry::Writers& writers);

} // namespace quiv
