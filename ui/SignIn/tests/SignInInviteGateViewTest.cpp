// The invite gate over the local backend's invite-only account, its motion on virtual time: once
// the rider joins the waitlist, the join button goes and the buttons below glide up into its place
// rather than jump.

#include "DesktopSignInLogic.h"

#include "Testing/TimedViewTest.h"
#include "Testing/WindowFrame.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/qt/TaskHandle.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QPointer>

namespace tarvik::testing {
namespace {

class SignInInviteGateViewTest : public TimedViewTest {
protected:
    void SetUp() override
    {
        TimedViewTest::SetUp();
        // The stores are new and in memory for each test, so no session or setting carries over
        // from another. The sync shares the fixture's scheduler, which is how answer() can move
        // its timers.
        sync = std::make_unique<VelmoraRideSync>(std::make_shared<InMemorySecureStringStore>(),
                                                 std::make_shared<InMemoryKeyValueStore>(), nullptr,
                                                 testing_support::directClient(backend), scheduler);
        logic.setProperty("sync", QVariant::fromValue<QObject*>(sync.get()));
    }
    // The backend's replies, without moving the animations.
    void answer()
    {
        // Two virtual seconds in steps of 0.1, with the event loop run after each step, so that a
        // reply delivered in one step can start work which the next step carries on.
        for (int i = 0; i < 20; ++i) {
            scheduler->advance(0.1);
            QCoreApplication::processEvents();
        }
    }
    // Virtual time with a drawn frame each step, so that the column places its buttons anew.
    void play(double seconds)
    {
        // Time is rounded to whole frames of 0.016 s: play(0.05) is 3.125 frames, so it draws 3
        // and moves 0.048 s. Anything under half a frame draws nothing.
        for (int frames = int(std::lround(seconds / 0.016)); frames > 0; --frames) {
            run(0.016);
            WindowFrame::draw(window);
        }
    }
    void signInWaiting()
    {
        // The address is made invite-only before the link is asked for, so the sign-in that
        // follows ends at the gate. Each request needs its own answer(): the first lets the link
        // be issued, the second lets the coroutine that opens it run on.
        backend.get<localbackend::LocalAccounts>().setInviteOnly("new@example.com", true);
        logic.sendLink(QStringLiteral("new@example.com"));
        answer();
        const auto link = backend.get<localbackend::LocalAccounts>().lastLink();
        ASSERT_TRUE(link);
        const QPointer<VelmoraRideSync> session = sync.get();
        TaskHandle<>::start([session, link]() -> QCoro::Task<> { co_await session->openSignInLink(QUrl(QString::fromStdString(*link))); });
        answer();
        ASSERT_TRUE(logic.property("waitsForInvite").toBool());
    }

    // Members are destroyed from the last to the first: the logic goes before the sync it points
    // to, and the sync before the backend its client talks to.
    localbackend::LocalBackend backend;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::unique_ptr<VelmoraRideSync> sync;
    DesktopSignInLogic logic;
};

TEST_F(SignInInviteGateViewTest, JoiningTheWaitlistGlidesTheButtonsUpIntoTheJoinButtonsPlace)
{
    signInWaiting();
    ASSERT_NE(load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.SignIn\n",
                   "Rectangle {\n  color: DarkDesk.rideCanvas\n  property DesktopSignInLogic signIn\n"
                   "  SignInInviteGate { x: 40; y: 40; width: 420; logic: parent.signIn }\n}",
                   {{QStringLiteral("signIn"), QVariant::fromValue<QObject*>(&logic)}}),
              nullptr);
    play(0.1);
    QQuickItem* join = find("joinWaitlist");
    QQuickItem* check = find("checkAgain");
    QQuickItem* status = find("inviteStatus");
    ASSERT_TRUE(join && check && status);
    ASSERT_TRUE(join->isVisible());
    const double before = check->y();
    EXPECT_GT(before, join->y());
    grab("invite-gate");

    logic.requestAccess();
    answer();
    ASSERT_TRUE(logic.property("waitlisted").toBool());
    EXPECT_EQ(status->property("text").toString(), QString::fromUtf8("You’re on the list. We’ll email new@example.com when you’re in."));
    QQuickItem* mark = find("inviteStatusSymbol");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->property("symbol").toString(), "checkmark.circle.fill");
    EXPECT_TRUE(mark->property("known").toBool());
    // One frame without moving time lets the column place its buttons without the join button
    // before the glide is measured.
    WindowFrame::draw(window);
    play(0.05);
    const double during = check->y();
    play(1.0);
    const double after = check->y();
    // Smaller y is higher up. If the check button began at 200, it must end above 170, and the
    // early reading must lie between the two, more than 5 short of the end; a jump would make both
    // readings equal.
    EXPECT_LT(after, before - 30) << "the check button did not take the join button's place";
    EXPECT_GT(during, after + 5) << "the check button jumped to its place instead of gliding there";
    EXPECT_LT(during, before);
    grab("invite-gate-waitlisted");
}

} // namespace
} // namespace tarvik::testing
