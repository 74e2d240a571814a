#include "app/SingleInstanceChannel.h"

#include "foundation/qt/TestApplication.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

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

    QTemporaryDir runtime;
    SingleInstanceChannel running {runtime.path(), QStringLiteral("tarvik.example")};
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
