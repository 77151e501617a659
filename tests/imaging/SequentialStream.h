#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace quiv::test {

// A stream that cannot seek, as a pipe or a socket.
class SequentialStream : public QIODevice {
public:
    explicit SequentialStream(QByteArray bytes)
        : SequentialStream(std::move(bytes), std::numeric_limits<qint64>::max(), QIODevice::NotOpen)
    {
    }
    bool isSequential() const override { return true; }

protected:
    // Hands over at most piece bytes a read; extraMode is opened with ReadOnly.
    SequentialStream(QByteArray bytes, qint64 piece, OpenMode extraMode) : bytes_(std::move(bytes)), piece_(piece)
    {
        open(QIODevice::ReadOnly | extraMode);
    }

    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min({maxSize, piece_, bytes_.size() - next_});
        std::copy_n(bytes_.constData() + next_, n, data);
        next_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 piece_;
    qint64 next_ = 0;
};

// A sequential stream that hands over at most a few bytes per read, as a pipe
// may.
class TrickleDevice : public SequentialStream {
public:
    explicit TrickleDevice(QByteArray bytes, qint64 piece = 7)
        : SequentialStream(std::move(bytes), piece, QIODevice::Unbuffered)
    {
    }
};

} // namespace quiv::test
