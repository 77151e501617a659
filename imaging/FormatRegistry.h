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
class TFileFormatRegistry {
public:
    using Readers = std::vector<std::unique_ptr<TFileFormatReader>>;
    using Writers = std::vector<std::unique_ptr<TFileFormatWriter>>;

    TFileFormatRegistry();
    ~TFileFormatRegistry();
    TFileFormatRegistry(const TFileFormatRegistry&) = delete;
    TFileFormatRegistry& operator=(const TFileFormatRegistry&) = delete;

    // Registration; refused (std::logic_error) once the registry is sealed.
    void addReader(std::unique_ptr<TFileFormatReader> reader);
    void addWriter(std::unique_ptr<TFileFormatWriter> writer);
    // The BMP writer kept outside the lists, through which streamed images are written.
    void setDefaultBMPWriter(std::unique_ptr<TFileFormatWriter> writer);

    // Sorts both lists by extension and closes them to registration.
    void seal();
    bool sealed() const noexcept { return sealed_; }
    // Frees every codec and opens the registry again (library shut-down).
    void clear() noexcept;

    const Readers& readers() const noexcept { return readers_; }
    const Writers& writers() const noexcept { return writers_; }
    TFileFormatWriter* defaultBMPWriter() const noexcept { return defaultBMPWriter_.get(); }

    // The reader for a stream: by signature first, then by extension among the
    // readers without a signature. Never throws; the stream does not move.
    const TFileFormatReader* findReader(QIODevice& stream, const QString& ext) const noexcept;
    // The reader that ext names (case ignored, one leading dot stripped) when it
    // is another than chosen: a file that the reader chosen by its content
    // refuses may still be what its name says. Null when there is none.
    const TFileFormatReader* extensionFallback(const TFileFormatReader* chosen, const QString& ext) const noexcept;
    // The first writer whose extension equals ext (case ignored, one leading dot stripped).
    TFileFormatWriter* findWriter(const QString& ext) const noexcept;
    // What a stream or file holds; never throws; the stream position is restored.
    bool imageStreamInfo(QIODevice& stream, const QString& ext, int index, TImageInfo& info) const noexcept;
    bool imageFileInfo(const QString& fileName, int index, TImageInfo& info) const noexcept;

private:
    Readers readers_;
    Writers writers_;
    std::unique_ptr<TFileFormatWriter> defaultBMPWriter_;
    bool sealed_ = false;
};

// The library's registry.
TFileFormatRegistry& fileFormatRegistry() noexcept;

// The same services over the library's registry.
const TFileFormatRegistry::Readers& FileFormatReaders() noexcept;
const TFileFormatRegistry::Writers& FileFormatWriters() noexcept;
TFileFormatWriter* DefaultBMPWriter() noexcept;
const TFileFormatReader* FindFileFormatReader(QIODevice& stream, const QString& ext) noexcept;
const TFileFormatReader* FileFormatReaderFallback(const TFileFormatReader* chosen, const QString& ext) noexcept;
bool GetImageStreamInfo(QIODevice& stream, const QString& ext, int index, TImageInfo& info) noexcept;
bool GetImageFileInfo(const QString& fileName, int index, TImageInfo& info) noexcept;

// The extension of a file name from its last dot, lower case, without the dot;
// empty when there is none.
QString GetFileExtension(const QString& fileName);
// -1, 0 or 1 by ordinal comparison of the lower-case extensions.
int CompareFileFormatExtensions(const TFileFormatReaderWriter& a, const TFileFormatReaderWriter& b);

// Sort a list by extension only when some neighbours are out of order; true when it sorted.
bool SortFileFormatReaders(TFileFormatRegistry::Readers& readers);
bool SortFileFormatWriters(TFileFormatRegistry::Writers& writers);

} // namespace quiv
