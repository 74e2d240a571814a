#include "app/SingleInstanceChannel.h"

#include "foundation/ManualScheduler.h"
#include "foundation/qt/TestApplication.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace tarvik {
namespace {

class SingleInstanceChannelTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // Sends raw bytes the way any local process could.
    void sendRaw(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(running.socketPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }

    // Connects without sending anything, as a process holding connections open would.
    std::unique_ptr<QLocalSocket> silent()
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(running.socketPath());
        EXPECT_TRUE(socket->waitForConnected(1000));
        return socket;
    }
    static int closed(const std::vector<std::unique_ptr<QLocalSocket>>& sockets)
    {
        return static_cast<int>(std::count_if(sockets.begin(), sockets.end(), [](const auto& socket) {
            return socket->state() == QLocalSocket::UnconnectedState;
        }));
    }
    // Lets both ends of the sockets take their turns until `done`, for a bounded number of turns.
    template<class Done>
    static bool settle(Done done)
    {
        for (int turn = 0; turn < 500 && !done(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    QTemporaryDir runtime;
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    SingleInstanceChannel running {runtime.path(), QStringLiteral("tarvik.example"), clock};
};

TEST_F(SingleInstanceChannelTest, ALaterLaunchHandsItsLinksToTheRunningApp)
{
    SingleInstanceChannel later(runtime.path());
    EXPECT_FALSE(later.forward({QUrl(QStringLiteral("tarvik://event/1"))})); // nobody runs yet
    ASSERT_TRUE(running.listen());

    struct stat folder {};
    ASSERT_EQ(stat(QFile::encodeName(runtime.path() + QStringLiteral("/tarvik")).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    QSignalSpy opened(&running, &SingleInstanceChannel::opened);
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/anna/ramp.zwo"));
    EXPECT_TRUE(later.forward({QUrl(QStringLiteral("tarvik://event/1")), file}));
    while (opened.count() < 2)
        ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("tarvik://event/1")));
    EXPECT_EQ(opened.at(1).at(0).toUrl(), file);

    QSignalSpy raised(&running, &SingleInstanceChannel::raised);
    EXPECT_TRUE(later.forward({}));
    ASSERT_TRUE(raised.wait(5000));
}

TEST_F(SingleInstanceChannelTest, WhatIsNoLinkOfTheAppOrTooLongIsIgnored)
{
    ASSERT_TRUE(running.listen());
    QSignalSpy opened(&running, &SingleInstanceChannel::opened);
    QSignalSpy raised(&running, &SingleInstanceChannel::raised);
    sendRaw("file:///etc/passwd");
    sendRaw("javascript:alert(1)");
    sendRaw("tarvik://event/" + QByteArray(1 << 20, 'a'));
    sendRaw("tarvik://event/last");
    ASSERT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("tarvik://event/last")));
    EXPECT_EQ(raised.count(), 0);
}

// A flood of connections that send nothing is held only a few at a time, and those only for a
// while: it neither takes the app's file descriptors nor keeps later launches out for good. A
// connection that keeps sending is not idle.
TEST_F(SingleInstanceChannelTest, SilentConnectionsAreFewAtATimeAndDroppedOnceIdle)
{
    ASSERT_TRUE(running.listen());
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 40; ++i)
        flood.push_back(silent());
    const int extra = 40 - SingleInstanceChannel::maximumConnections;
    EXPECT_TRUE(settle([&] { return closed(flood) >= extra; }));
    EXPECT_EQ(closed(flood), extra);
    EXPECT_EQ(running.connections(), SingleInstanceChannel::maximumConnections);

    clock->advance(SingleInstanceChannel::idleSeconds - 1);
    settle([] { return false; });
    EXPECT_EQ(closed(flood), extra);
    clock->advance(1);
    EXPECT_TRUE(settle([&] { return closed(flood) == 40 && running.connections() == 0; }));
    EXPECT_EQ(closed(flood), 40);

    // A launch that writes its link bit by bit, each bit within the idle time, is heard.
    QSignalSpy opened(&running, &SingleInstanceChannel::opened);
    auto slow = silent();
    ASSERT_TRUE(settle([&] { return running.connections() == 1; }));
    for (const char* chunk : {"tarvik://", "event/", "slow"}) {
        clock->advance(SingleInstanceChannel::idleSeconds - 1);
        slow->write(chunk);
        ASSERT_TRUE(slow->waitForBytesWritten(1000));
        settle([] { return false; });
        ASSERT_EQ(slow->state(), QLocalSocket::ConnectedState) << chunk;
    }
    slow->disconnectFromServer();
    ASSERT_TRUE(settle([&] { return opened.count() == 1; }));
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("tarvik://event/slow")));
}

TEST_F(SingleInstanceChannelTest, ASocketLeftByAnAppThatEndedIsReplaced)
{
    {
        SingleInstanceChannel ended(runtime.path());
        ASSERT_TRUE(ended.listen());
    }
    // A file where the socket was, as a crash leaves it.
    QFile stale(running.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(running.listen());
}

TEST_F(SingleInstanceChannelTest, AFolderOthersMayEnterOrNoRuntimeFolderIsNotUsed)
{
    const QByteArray folder = QFile::encodeName(runtime.path() + QStringLiteral("/tarvik"));
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    EXPECT_FALSE(running.listen());
    EXPECT_FALSE(running.forward({}));

    SingleInstanceChannel nowhere(QStringLiteral("relative/path"));
    EXPECT_TRUE(nowhere.socketPath().isEmpty());
    EXPECT_FALSE(nowhere.listen());
}

} // namespace
} // namespace tarvik
