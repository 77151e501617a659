// The self-pipe behind TerminationSignals: an async-signal-safe handler that writes one byte, read by a socket notifier.
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace quiv {
namespace {

constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGINT};

// Outside the class because a signal handler receives only the number and has no object to reach
// the pipe through.
int pipeEnds[2] = {-1, -1};
std::array<struct sigaction, kEndingSignals.size()> previousActions{};

extern "C" void writeSignalNumber(int number)
{
    // The handler can interrupt code between a failed call and its look at errno, so the value is
    // put back.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void closePipe()
{
    for (int& end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // O_NONBLOCK keeps the handler from hanging on a full pipe and lets the loop in readPending
    // end once the pipe is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The pipe exists by now, so a signal arriving before the notifier is connected waits in it as
    // a byte.
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        ::sigaction(kEndingSignals[i], &action, &previousActions[i]);
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
}

TerminationSignals::~TerminationSignals()
{
    if (notifier_ == nullptr) {
        closePipe();
        return;
    }
    // Handlers go back first, then the notifier, and the pipe last, since both use its
    // descriptors.
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    delete notifier_;
    closePipe();
}

void TerminationSignals::readPending()
{
    unsigned char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1)
        emit received(byte);
}

} // namespace quiv
