// One running instance per user: a second start hands its arguments to the running one through a local socket.

#include "platform/SingleInstance.h"

#include "platform/SystemPath.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiv {

namespace {

const QByteArray kGreeting = QByteArrayLiteral("QUIV-ARGUMENTS-1");
constexpr char kTaken = 'K';
constexpr qint64 kLargestMessage = 1 << 20;

// A folder that exists, is a folder (not a link), belongs to us and that
// nobody else can enter.
bool isPrivateFolder(const QString& folder)
{
    struct stat info {};
    return lstat(systemPath(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/quivview-") + QString::number(geteuid());
    mkdir(systemPath(own).constData(), S_IRWXU);
    return isPrivateFolder(own) ? own : QString();
}

bool peerIsThisUser(const QLocalSocket& socket)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && peer.uid == geteuid();
}

// The socket file must be ours too: nobody else's server gets our arguments.
bool socketIsOurs(const QString& path)
{
    struct stat info {};
    return lstat(systemPath(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
           && info.st_uid == geteuid();
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath()
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quivview-instance");
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs)
{
    const QString path = socketPath();
    if (path.isEmpty() || !socketIsOurs(path))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << arguments;
    QDataStream stream(&socket);
    stream << kGreeting << message;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    // An instance that is busy takes the arguments once its event loop runs
    // again, so one that has not answered by the deadline still has them;
    // only one that hung up without answering did not take them.
    while (!socket.bytesAvailable() && socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))))
            return socket.state() == QLocalSocket::ConnectedState;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool SingleInstance::listen()
{
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    }
    if (server_->isListening())
        return true;
    // No instance answered, so a socket file left there is one that a
    // program that ended without closing it left behind.
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

bool SingleInstance::isListening() const
{
    return server_ && server_->isListening();
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readArguments(socket); });
        if (socket->bytesAvailable())
            readArguments(socket);
    }
}

void SingleInstance::readArguments(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > kLargestMessage) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    QByteArray greeting;
    QByteArray message;
    in >> greeting >> message;
    if (!in.commitTransaction())
        return;
    QStringList arguments;
    QDataStream body(message);
    body >> arguments;
    if (greeting != kGreeting) {
        socket->abort();
        return;
    }
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit instanceStarted(arguments);
}

} // namespace quiv
