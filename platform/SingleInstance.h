// One running instance per user: a second start hands its arguments to the running one through a local socket.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace quiv {

// The socket lives in the user's runtime folder ($XDG_RUNTIME_DIR, else a
// folder of our own in the temporary folder that only the user can enter); a
// connection from a process of another user is refused without reading it.
//
// Usage (the program's entry):
//     SingleInstance instance;
//     if (instance.handOver(arguments))
//         return 0;                       // the running instance took them
//     instance.listen();
//     connect(&instance, &SingleInstance::instanceStarted, window, ...);
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's path; empty when no private runtime folder can be had.
    static QString socketPath();

    // Sends the arguments to a running instance, waiting at most timeoutMs in
    // all; false when none runs or it hung up without taking them.
    bool handOver(const QStringList& arguments, int timeoutMs = 1500);

    // Starts listening for later starts; false when the socket cannot be made.
    bool listen();
    bool isListening() const;

signals:
    // On the GUI thread, once per later start, with its arguments.
    void instanceStarted(const QStringList& arguments);

private:
    void acceptConnection();
    void readArguments(QLocalSocket* socket);

    QLocalServer* server_ = nullptr;
};

} // namespace quiv
