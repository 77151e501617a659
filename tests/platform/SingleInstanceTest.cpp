// The single-instance socket: hand-over to a busy instance, no instance, and a socket left behind.

#include "platform/SingleInstance.h"

#include "common/ScopedXdgTree.h"

#include <QFile>
#include <QSignalSpy>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(SingleInstance, TheSocketLivesInTheUsersRuntimeFolder)
{
    // A runtime folder of the test's own keeps its socket apart from that of an instance the user
    // may be running.
    test::ScopedXdgTree tree;
    EXPECT_EQ(SingleInstance::socketPath(), tree.runtime() + QStringLiteral("/quivview-instance"));
}

TEST(SingleInstance, WithoutARunningInstanceNothingIsHandedOver)
{
    test::ScopedXdgTree tree;
    SingleInstance second;
    EXPECT_FALSE(second.handOver({QStringLiteral("/a.jpg")}, 2000));
}

// The running instance answers only once its event loop runs again; the
// arguments are still handed over and arrive then.
TEST(SingleInstance, ABusyInstanceTakesTheArgumentsWhenItRunsAgain)
{
    test::ScopedXdgTree tree;
    SingleInstance running;
    ASSERT_TRUE(running.listen());
    // The spy has to exist before the event loop runs, or it would miss the signal.
    QSignalSpy handedOver(&running, &SingleInstance::instanceStarted);
    SingleInstance second;
    // The test runs no event loop between listen() and this call, so true means that the arguments
    // were delivered, not that `running` has dealt with them.
    EXPECT_TRUE(second.handOver({QStringLiteral("/photos/a b.jpg"), QStringLiteral("--cam=/media/x")}, 300));
    // This runs the event loop and waits for a new signal; one emitted before this line would not
    // count.
    ASSERT_TRUE(handedOver.wait(10000));
    EXPECT_EQ(handedOver.first().first().toStringList(),
              (QStringList{QStringLiteral("/photos/a b.jpg"), QStringLiteral("--cam=/media/x")}));
}

TEST(SingleInstance, ASocketLeftBehindByAnEndedProgramIsReplaced)
{
    test::ScopedXdgTree tree;
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath());
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(stale, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure is zeroed and the copy stops one byte short, so the path stays terminated. A
    // path too long for the field would be cut, and the exists check below would then stop the
    // test.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing a Unix socket does not remove the file that bind() made, which is just what a
    // program that ended abruptly leaves.
    close(stale);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));

    SingleInstance second;
    EXPECT_FALSE(second.handOver({QStringLiteral("/a.jpg")}, 2000));
    // Binding to a path that exists fails, so listen() can succeed here only if the old file is
    // cleared away first.
    EXPECT_TRUE(second.listen());
}

} // namespace
} // namespace quiv
