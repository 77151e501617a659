// The signals that end the program (SIGTERM, SIGHUP, SIGINT), delivered as a Qt signal on the GUI thread.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quiv {

// While an object exists, SIGTERM, SIGHUP and SIGINT no longer end the
// process at once: the handler only writes the signal's number into a pipe,
// and the event loop reads it and emits received(), so that the program can
// end as a close does. Only one object may exist at a time; its destruction
// gives the signals their previous handling back.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up.
    bool active() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace quiv
