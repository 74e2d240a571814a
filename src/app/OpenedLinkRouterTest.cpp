#include "app/OpenedLinkRouter.h"

#include "app/RiderAccountsTestFixture.h"
#include "stubs/DeskEventLink.h"

#include <cstdlib>

namespace tarvik {
namespace {

using testing_support::riderNamed;

class OpenedLinkRouterTest : public testing_support::RiderAccountsTest {
protected:
    void SetUp() override
    {
        RiderAccountsTest::SetUp();
        setenv("TarvikWebsiteURL", "https://tarvik.example/", 1);
        DeskEventLink::shared().setPending(std::nullopt);
    }
    void TearDown() override { unsetenv("TarvikWebsiteURL"); }

    static QUrl link(const char* text) { return QUrl(QString::fromLatin1(text)); }
    static const std::vector<QUrl>& signInLinks(VelmoraRideSync& sync) { return testing_support::counted(sync).calls().signInLinks; }
    // The sync of the rider being added, signed out and without a sent link, answers a link with this.
    static bool reached(const VelmoraRideSync& sync)
    {
        return sync.lastError() == std::optional<std::string>("This sign-in link has expired. Send a new one.");
    }
};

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
    advance(0.1);
    EXPECT_FALSE(accounts->loading());
    EXPECT_FALSE(router.parked());
    EXPECT_EQ(DeskEventLink::shared().pending(), std::optional<std::string>("second"));
}

TEST_F(OpenedLinkRouterTest, AWorkoutFileGoesToTheAccountsFirstEvenUnderTheAddRiderGate)
{
    storeRegistry({riderNamed("anna")});
    auto accounts = makeAccounts();
    OpenedLinkRouter router(*accounts);
    accounts->requestAddRider();
    ASSERT_EQ(accounts->gate(), RiderAccounts::Gate::addRider);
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

    router.open(link("https://tarvik.example/e/ride-42"));
    EXPECT_EQ(DeskEventLink::shared().pending(), std::optional<std::string>("ride-42"));
    EXPECT_TRUE(signInLinks(riderSync).empty());

    router.open(link("tarvik://auth?code=c&state=s"));
    EXPECT_EQ(signInLinks(riderSync).size(), 1u);

    accounts->requestAddRider();
    router.open(link("tarvik://auth?code=d&state=t"));
    EXPECT_TRUE(reached(accounts->addRiderSync()));
    EXPECT_EQ(signInLinks(riderSync).size(), 1u);
}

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

} // namespace
} // namespace tarvik
