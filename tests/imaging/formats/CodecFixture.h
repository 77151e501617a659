#pragma once

// The fixture of the JPEG and PNG codec tests, a record of the progress events
// an image sends and a prompt service that fails.

#include "imaging/FileFormat.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "platform/Prompts.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace quiv::test {

// One codec's reader and writer used through memory buffers; Error is the
// codec's exception, whose text the *Error calls give ("(no error)" when there
// was none). The option variables are put back around each test.
template <typename Reader, typename Writer, typename Error>
class CodecFixture : public testing::Test {
protected:
    void SetUp() override { resetCodecOptions(); }
    void TearDown() override { resetCodecOptions(); }

    void read(const QByteArray& file, PixelGraphic& graphic, int index = 0) const
    {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        reader.Read(buffer, graphic, index);
    }

    QString readError(const QByteArray& file, PixelGraphic& graphic, int index = 0) const
    {
        try {
            read(file, graphic, index);
        } catch (const Error& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    ImageInfo info(const QByteArray& file) const
    {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        ImageInfo result;
        reader.ReadInfo(buffer, 0, result);
        return result;
    }

    QByteArray write(const PixelGraphic& graphic) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writer.Write(buffer, graphic);
        return buffer.data();
    }

    QString writeError(const PixelGraphic& graphic) const
    {
        try {
            write(graphic);
        } catch (const Error& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    Reader reader;
    Writer writer;
};

// The progress events of an image; the handler asks to abort at the given call
// (counted from 1).
struct ProgressLog {
    int starts = 0;
    int ends = 0;
    const void* sender = nullptr;
    std::vector<std::pair<int, int>> steps;

    void attach(PixelGraphic& graphic, int abortAtCall = -1)
    {
        graphic.SetOnProgressStart([this](const void* s) {
            ++starts;
            sender = s;
        });
        graphic.SetOnProgressEnd([this](const void*) { ++ends; });
        graphic.SetOnProgress([this, abortAtCall](const void*, int step, int max, bool& abort) {
            steps.emplace_back(step, max);
            abort = static_cast<int>(steps.size()) == abortAtCall;
        });
    }
};

// A prompt service whose every question fails.
class ThrowingPrompts : public Prompts {
public:
    PromptAnswer ask(const PromptRequest&) override { throw std::runtime_error("prompt failed"); }
};

} // namespace quiv::test
