/*
 * Drives the router through `open` and checks which consumer ends up with each link: the rider
 * accounts, the pending desk event, or one of the two sign-in syncs. Each test stores a registry
 * first, then makes the accounts from it, then builds the router on them. A promise passed to
 * `makeAccounts` keeps the registry loading until the test fulfils it, which exposes the parked
 * state. Tests about the log hand the router a lambda that collects its lines instead of writing
 * to the support log.
 */
#include "app/OpenedLinkRouter.h"

#include "app/testing/RiderAccountsTestFixture.h"
#include "events/store/DeskEventLink.h"
#include "testing/TestPaths.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>

namespace tarvik {
namespace {

using testing_support::riderNamed;

// Adds to the accounts fixture a known website address, an empty pending event and helpers that
// tell which sync a sign-in link arrived at.
class OpenedLinkRouterTest : public testing_support::RiderAccountsTest {
protected:
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        // The router looks for an event ID without naming a site, and the https event link tested
        // below is on this host. The last argument replaces a value already in the environment.
        setenv("TarvikWebsiteURL", "https://tarvik.example/", 1);
        // The pending event is shared by the whole process, so an ID left by an earlier test would
        // break the checks that none is pending.
        DeskEventLink::shared().setPending(std::nullopt);
    }
    void TearDown() override { unsetenv("TarvikWebsiteURL"); }

    static QUrl link(const char* text) { return QUrl(QString::fromLatin1(text)); }
    // The sign-in links the sync was given so far; tests compare the size before and after a link
    // to see whether it arrived.
    static const std::vector<QUrl>& signInLinks(VelmoraRideSync& sync) { return testing_support::counted(sync).calls().signInLinks; }
    // The sync of the rider being added, signed out and without a sent link, answers a link with this.
    static bool reached(const VelmoraRideSync& sync)
    {
        // The message is compared word for word, so rewording it in the sync makes this false even
        // when the link arrived.
        return sync.lastError() == std::optional<std::string>("This sign-in link has expired. Send a new one.");
    }
};

// Only one link is held during loading: "first" is overwritten by "second", and neither may become
// the pending event before the registry is read.
TEST_F(OpenedLinkRouterTest, ALinkOpenedWhileTheRegistryLoadsWaitsAndOnlyTheLaterOneIsRouted)
{
    storeRegistry({riderNamed("anna")});
    std::promise<void> warmUp;
    auto accounts = makeAccounts(warmUp.get_future().share());
    OpenedLinkRouter router(*accounts);
    router.open(link("tarvik://event/first"));
    router.open(link("tarvik://event/second"));
    EXPECT_EQ(router.parked(), link("tarvik://event/second"));
    EXPECT_FALSE(DeskEventLink::shared().pending());

    warmUp.set_value();
    // The router listens to `loadingChanged` through a queued connection, so the held link is
    // routed in a later turn of the event loop, not inside `set_value`.
    advance(0.1);
    EXPECT_FALSE(accounts->loading());
    EXPECT_FALSE(router.parked());
    EXPECT_EQ(DeskEventLink::shared().pending(), std::optional<std::string>("second"));
}

// Under this gate the sync of the rider being added would take whatever reaches the end of the
// routing, so the test fails if the workout route is moved behind the sign-in route.
TEST_F(OpenedLinkRouterTest, AWorkoutFileGoesToTheAccountsFirstEvenUnderTheAddRiderGate)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    OpenedLinkRouter router(*accounts);
    accounts->requestAddRider();
    ASSERT_EQ(accounts->gate(), RiderAccounts::Gate::addRider);
    // The test creates no such file; only the URL kept by the accounts is compared.
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/anna/ramp.zwo"));
    router.open(file);
    EXPECT_EQ(accounts->openedWorkoutFile(), file);
    EXPECT_FALSE(reached(accounts->addRiderSync()));
}

TEST_F(OpenedLinkRouterTest, EventLinksReachNoSyncAndSignInLinksReachTheRightOne)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    OpenedLinkRouter router(*accounts);
    auto& riderSync = *model(*accounts)->sync;

    // The event route returns before a sync is chosen, so the open rider's count stays at zero.
    router.open(link("https://tarvik.example/e/ride-42"));
    EXPECT_EQ(DeskEventLink::shared().pending(), std::optional<std::string>("ride-42"));
    EXPECT_TRUE(signInLinks(riderSync).empty());

    router.open(link("tarvik://auth?code=c&state=s"));
    EXPECT_EQ(signInLinks(riderSync).size(), 1u);

    // Anna's model still exists under the gate, yet the gate is asked first: the second link goes
    // to the new rider's sync and Anna's count stays at 1.
    accounts->requestAddRider();
    router.open(link("tarvik://auth?code=d&state=t"));
    EXPECT_TRUE(reached(accounts->addRiderSync()));
    EXPECT_EQ(signInLinks(riderSync).size(), 1u);
}

// With two riders stored the picker shows, so the gate is not `addRider` and there is no model to
// supply a sync. Both the sign-in link and the unknown one fall through every route.
TEST_F(OpenedLinkRouterTest, WithNeitherARiderNorTheAddRiderGateALinkIsDropped)
{
    storeRegistry({riderNamed("anna", true), riderNamed("ben")});
    auto accounts = makeAccounts(); // the picker
    OpenedLinkRouter router(*accounts);
    router.open(link("tarvik://auth?code=c&state=s"));
    router.open(link("tarvik://no-such-thing/at/all"));
    EXPECT_FALSE(reached(accounts->addRiderSync()));
    EXPECT_FALSE(DeskEventLink::shared().pending());
}

// Everything opened leaves a line in the support log saying where it went or why nothing took
// it; a workout file is left to the library, which tells the rider what came of it.
struct OpenedCase {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* link; // a file of testdata/workouts when it has no scheme
    // Decides how many riders are stored: one, who is opened, or two, which leads to the picker.
    bool riderOpen;
    // The whole expected line, compared exactly.
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of
// `OpenedCase`; without it a failure would print the struct as raw bytes.
void PrintTo(const OpenedCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenedLinkNotes : public OpenedLinkRouterTest, public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(OpenedLinkNotes, AreWrittenToTheSupportLogWithTheirReason)
{
    if (GetParam().riderOpen)
        storeRegistry({riderNamed("anna")});
    else
        storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto accounts = makeAccounts();
    // Declared before the router, whose lambda refers to it, so that it is destroyed after the
    // router.
    std::vector<std::string> lines;
    OpenedLinkRouter router(*accounts, [&lines](const std::string& line) { lines.push_back(line); });
    const QString text = QString::fromUtf8(GetParam().link);
    router.open(text.contains(QLatin1String("://"))
                    ? QUrl(text)
                    : QUrl::fromLocalFile(QString::fromStdString(tarvik::testing::testDataDir() + "/workouts/") + text));
    // Lets work queued by the routing run before the lines are counted, so a second line written
    // late would be caught too.
    QCoreApplication::processEvents();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), GetParam().line);
    EXPECT_EQ(accounts->error(), std::nullopt);
    // The cases carry "secret" only in the query, the part `logName` strips.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// The empty first argument leaves the test names without a prefix. The cases cover each line
// `route` can write, one per outcome.
INSTANTIATE_TEST_SUITE_P(
    , OpenedLinkNotes,
    ::testing::Values(
        OpenedCase {"AWorkoutFile", "threshold.zwo", true,
                    "Opened workout file threshold.zwo kept for the rider's library to import"},
        OpenedCase {"AnEventLink", "tarvik://event/spring-ride?ref=secret", false,
                    "Opened event link tarvik://event/spring-ride kept for the rider: no page shows events yet"},
        OpenedCase {"ASignInLinkWithNobodyToTakeIt", "tarvik://auth?code=secret", false,
                    "Opened link tarvik://auth dropped: no rider is open and no rider is being added to take it"},
        OpenedCase {"ASignInLinkForTheOpenRider", "tarvik://auth?code=secret", true,
                    "Opened link tarvik://auth handed to the sign-in"},
        OpenedCase {"AFileOfAnotherKind", "file:///home/anna/notes.txt", true,
                    "Opened file notes.txt not opened: only workout files (zwo, erg, mrc, fit) open in tarvik"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two lines come at different times: the loss of "first" is noted as soon as the file replaces
// it, and the file's own line only when it is routed after loading.
TEST_F(OpenedLinkRouterTest, ALinkReplacedWhileLoadingIsNoted)
{
    storeRegistry({riderNamed("anna")});
    std::promise<void> warmUp;
    auto accounts = makeAccounts(warmUp.get_future().share());
    std::vector<std::string> lines;
    OpenedLinkRouter router(*accounts, [&lines](const std::string& line) { lines.push_back(line); });
    router.open(link("tarvik://event/first"));
    router.open(QUrl::fromLocalFile(QStringLiteral("/nonexistent/gone.erg")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Opened link tarvik://event/first dropped: a later link replaced it while the riders loaded");

    warmUp.set_value();
    advance(0.1);
    QCoreApplication::processEvents();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Opened workout file gone.erg kept for the rider's library to import");
    EXPECT_EQ(accounts->openedWorkoutFile(), QUrl::fromLocalFile(QStringLiteral("/nonexistent/gone.erg")));
}

} // namespace
} // namespace tarvik
