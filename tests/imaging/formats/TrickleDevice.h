#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace quiv::test {

// A sequential stream that hands over at most a few bytes per read, as a pipe
// may.
class TrickleDevice : public QIODevice {
public:
    explicit TrickleDevice(QByteArray bytes, qint64 piece = 7) : bytes_(std::move(bytes)), piece_(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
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

} // namespace quiv::test
