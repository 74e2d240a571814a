#include "app/SingleInstanceChannel.h"

#include "app/OpenedLink.h"

#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <future>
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

    // A later launch's hand-over, made on a thread of its own as in a process of its own, while
    // this thread lets the running app take it.
    static SingleInstanceChannel::Handover handOver(const SingleInstanceChannel& later, const QList<QUrl>& links)
    {
        auto handing = std::async(std::launch::async, [&later, links] { return later.forward(links); });
        // Bounded by the launch's own limits (a connect and an answer per link).
        while (handing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return handing.get();
    }

    // The same, through the launch's whole hand-over, which also says what was not opened.
    static SingleInstanceChannel::Outcome wholeHandOver(const SingleInstanceChannel& later, const QList<QUrl>& links)
    {
        auto handing = std::async(std::launch::async, [&later, links] { return later.handOver(links); });
        while (handing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return handing.get();
    }

    QTemporaryDir runtime;
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    SingleInstanceChannel running {runtime.path(), QStringLiteral("tarvik.example"), clock};
};

using Handover = SingleInstanceChannel::Handover;

TEST_F(SingleInstanceChannelTest, ALaterLaunchHandsItsLinksToTheRunningApp)
{
    SingleInstanceChannel later(runtime.path());
    EXPECT_EQ(later.forward({QUrl(QStringLiteral("tarvik://event/1"))}), Handover::nobody); // nobody runs yet
    ASSERT_TRUE(running.listen());

    struct stat folder {};
    ASSERT_EQ(stat(QFile::encodeName(runtime.path() + QStringLiteral("/tarvik")).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    QSignalSpy opened(&running, &SingleInstanceChannel::opened);
    QSignalSpy raised(&running, &SingleInstanceChannel::raised);
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/anna/ramp.zwo"));
    // Each link is answered once the running app took it, so both are there when the launch ends.
    EXPECT_EQ(handOver(later, {QUrl(QStringLiteral("tarvik://event/1")), file}), Handover::delivered);
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("tarvik://event/1")));
    EXPECT_EQ(opened.at(1).at(0).toUrl(), file);
    EXPECT_EQ(raised.count(), 0);

    EXPECT_EQ(handOver(later, {}), Handover::delivered);
    EXPECT_EQ(raised.count(), 1);

    // A link the running app does not take is answered so, and the launch says it.
    EXPECT_EQ(handOver(later, {QUrl(QStringLiteral("javascript:alert(1)"))}), Handover::refused);
    EXPECT_EQ(opened.count(), 2);
    EXPECT_FALSE(SingleInstanceChannel::handoverText(Handover::refused).isEmpty());
    EXPECT_TRUE(settle([&] { return running.connections() == 0; }));
}

// Files that are no workout files stay with the later launch, which names each and says why;
// the workout files among them still open, and with nothing left to open the running window
// only comes forward. A link the running app refuses is named too.
TEST_F(SingleInstanceChannelTest, ALaterLaunchSaysWhichFileOrLinkWasNotOpenedAndWhy)
{
    ASSERT_TRUE(running.listen());
    SingleInstanceChannel later(runtime.path());
    const QUrl workout = QUrl::fromLocalFile(QStringLiteral("/home/anna/ramp.zwo"));
    const QString notWorkout = QStringLiteral("it is not a workout file. tarvik opens .zwo, .erg, .mrc and .fit files.");
    struct Case {
        QList<QUrl> links;
        Handover handover;
        QList<QUrl> opened; // what the running app received
        int raised;
        QStringList said;
    };
    const std::vector<Case> cases {
        {{QUrl::fromLocalFile(QStringLiteral("/home/anna/README.md"))}, Handover::refused, {}, 1, {QStringLiteral("tarvik did not open \u201cREADME.md\u201d: ") + notWorkout}},
        {{QUrl::fromLocalFile(QStringLiteral("/home/anna/plan.json")), workout}, Handover::refused, {workout}, 0, {QStringLiteral("tarvik did not open \u201cplan.json\u201d: ") + notWorkout}},
        {{QUrl::fromLocalFile(QStringLiteral("/home/anna/notes")), QUrl::fromLocalFile(QStringLiteral("/home/anna/.zwo"))},
         Handover::refused,
         {},
         1,
         {QStringLiteral("tarvik did not open \u201cnotes\u201d: ") + notWorkout,
          QStringLiteral("tarvik did not open \u201c.zwo\u201d: ") + notWorkout}},
        {{QUrl(QStringLiteral("javascript:alert(1)"))}, Handover::refused, {}, 0, {QStringLiteral("tarvik did not open \u201cjavascript:alert(1)\u201d: it is not a link tarvik opens.")}},
        {{workout}, Handover::delivered, {workout}, 0, {}},
    };
    for (const Case& c : cases) {
        QSignalSpy opened(&running, &SingleInstanceChannel::opened);
        QSignalSpy raised(&running, &SingleInstanceChannel::raised);
        const auto outcome = wholeHandOver(later, c.links);
        const std::string name = c.links.front().toString().toStdString();
        EXPECT_EQ(outcome.handover, c.handover) << name;
        EXPECT_EQ(outcome.said, c.said) << name;
        QList<QUrl> received;
        for (const auto& signal : opened)
            received << signal.at(0).toUrl();
        EXPECT_EQ(received, c.opened) << name;
        EXPECT_EQ(raised.count(), c.raised) << name;
    }
    EXPECT_TRUE(settle([&] { return running.connections() == 0; }));
}

// An app that takes the connection but never answers (hung, or of a version that answers
// nothing): the launch does not report the link as handed over, and says so.
TEST_F(SingleInstanceChannelTest, ALaunchThatGetsNoAnswerSaysSo)
{
    SingleInstanceChannel later(runtime.path());
    ASSERT_EQ(mkdir(QFile::encodeName(runtime.path() + QStringLiteral("/tarvik")).constData(), 0700), 0);
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(running.socketPath()));
    QObject::connect(&mute, &QLocalServer::newConnection, [&mute] {
        while (QLocalSocket* socket = mute.nextPendingConnection())
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->disconnectFromServer();
            });
    });
    EXPECT_EQ(handOver(later, {QUrl(QStringLiteral("tarvik://event/1"))}), Handover::unanswered);
    EXPECT_EQ(handOver(later, {}), Handover::unanswered);
    EXPECT_EQ(SingleInstanceChannel::handoverText(Handover::unanswered),
              QStringLiteral("tarvik is already open but did not answer, so the link was not opened. Try again in a moment."));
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
// while: it neither takes the app's file descriptors nor keeps later launches out for good, and
// the closes bring no window forward.
TEST_F(SingleInstanceChannelTest, SilentConnectionsAreFewAtATimeAndDroppedAtTheirDeadline)
{
    ASSERT_TRUE(running.listen());
    QSignalSpy raised(&running, &SingleInstanceChannel::raised);
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 40; ++i)
        flood.push_back(silent());
    const int extra = 40 - SingleInstanceChannel::maximumConnections;
    EXPECT_TRUE(settle([&] { return closed(flood) >= extra; }));
    EXPECT_EQ(closed(flood), extra);
    EXPECT_EQ(running.connections(), SingleInstanceChannel::maximumConnections);

    clock->advance(SingleInstanceChannel::deadlineSeconds - 1);
    settle([] { return false; });
    EXPECT_EQ(closed(flood), extra);
    clock->advance(1);
    EXPECT_TRUE(settle([&] { return closed(flood) == 40 && running.connections() == 0; }));
    EXPECT_EQ(closed(flood), 40);
    EXPECT_EQ(raised.count(), 0);
}

// Connections that trickle a byte every 4 s hold their slots no longer than silent ones: while
// they fill every slot a later launch hears no answer and says so; at their deadline they go,
// with nothing of theirs opened, and the next launch is heard.
TEST_F(SingleInstanceChannelTest, TricklingConnectionsHoldNoSlotPastTheirDeadline)
{
    ASSERT_TRUE(running.listen());
    QSignalSpy opened(&running, &SingleInstanceChannel::opened);
    QSignalSpy raised(&running, &SingleInstanceChannel::raised);
    std::vector<std::unique_ptr<QLocalSocket>> slow;
    for (int i = 0; i < SingleInstanceChannel::maximumConnections; ++i)
        slow.push_back(silent());
    ASSERT_TRUE(settle([&] { return running.connections() == SingleInstanceChannel::maximumConnections; }));
    const auto trickle = [&](const char* bytes) {
        for (const auto& socket : slow) {
            socket->write(bytes);
            socket->waitForBytesWritten(1000);
        }
        settle([] { return false; });
    };
    trickle("tarvik://");
    clock->advance(4);
    trickle("event/");
    SingleInstanceChannel later(runtime.path());
    EXPECT_EQ(handOver(later, {QUrl(QStringLiteral("tarvik://event/2"))}), Handover::unanswered);

    clock->advance(SingleInstanceChannel::deadlineSeconds - 4);
    EXPECT_TRUE(settle([&] { return closed(slow) == SingleInstanceChannel::maximumConnections; }));
    EXPECT_EQ(running.connections(), 0);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(raised.count(), 0);

    EXPECT_EQ(handOver(later, {QUrl(QStringLiteral("tarvik://event/2"))}), Handover::delivered);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl(QStringLiteral("tarvik://event/2")));
}

// How the bytes of a connection read as a message: ended by a newline, or (a launch of an older
// version) by the connection's end.
TEST(SingleInstanceChannelFrame, AMessageEndsAtItsNewlineOrWithTheConnection)
{
    using State = SingleInstanceChannel::Frame::State;
    struct Case {
        QByteArray received;
        bool ended;
        State state;
        QByteArray message;
        bool answered;
    };
    const QByteArray longest(OpenedLink::maximumLength, 'a');
    const Case cases[] = {
        {"tarvik://event/1", false, State::partial, {}, false},
        {"tarvik://event/1\n", false, State::complete, "tarvik://event/1", true},
        {"tarvik://event/1\nmore", false, State::complete, "tarvik://event/1", true},
        {"tarvik://event/1", true, State::complete, "tarvik://event/1", false},
        {"\n", false, State::complete, {}, true},
        {"", true, State::complete, {}, false},
        {longest + "\n", false, State::complete, longest, true},
        {longest + "a", false, State::tooLong, {}, false},
        {longest + "a\n", true, State::tooLong, {}, false},
    };
    for (const auto& c : cases) {
        const auto framed = SingleInstanceChannel::frame(c.received, c.ended);
        EXPECT_EQ(framed.state, c.state) << c.received.left(40).toStdString();
        EXPECT_EQ(framed.message, c.message) << c.received.left(40).toStdString();
        EXPECT_EQ(framed.answered, c.answered) << c.received.left(40).toStdString();
    }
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
    EXPECT_EQ(running.forward({}), Handover::nobody);

    SingleInstanceChannel nowhere(QStringLiteral("relative/path"));
    EXPECT_TRUE(nowhere.socketPath().isEmpty());
    EXPECT_FALSE(nowhere.listen());
}

} // namespace
} // namespace tarvik
