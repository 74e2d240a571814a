// The Discord page's model against the local backend and its Discord stand-in: the link in each
// state, W/kg sharing with its failures, the linked account's name and answers that arrive after
// the rider signed out.

#include "account/client/testing/ServicePageBrowser.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/discord/DiscordSettingsViewModel.h"
#include "localbackend/LocalAccounts.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;
using testing_support::await;
using testing_support::ServicePageBrowser;
using Status = AccountIntegrationModel::Status;

// Has to match the text setShareWkg() looks up on failure.
const std::string refused = "Couldn't change W/kg sharing. Try again.";

// Builds a fault that answers with the given status; the tests here leave the body out.
LocalFault answering(int status, std::optional<Json> body = std::nullopt)
{
    LocalFault fault;
    fault.status = status;
    fault.body = std::move(body);
    return fault;
}

class DiscordSettingsViewModelTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        // The base is set up first, before its backend and make() are used.
        VelmoraRideSyncTest::SetUp();
        sync = make();
        browser = std::make_shared<ServicePageBrowser>(*backend);
    }
    // A new model each time, with nothing loaded; tests call load() themselves when they need a
    // state.
    std::unique_ptr<DiscordSettingsViewModel> model()
    {
        return std::make_unique<DiscordSettingsViewModel>(sync.get(), browser, client);
    }
    Json& user() { return accounts().user(session.userID); }
    // Writes the link straight into the stored account, without the browser flow. The whole record
    // is replaced, so a name from an earlier call does not survive.
    void link(const std::string& state, std::optional<std::string> name = std::nullopt)
    {
        user()["integrations"]["discord"] = Json {{"state", state}};
        if (name)
            user()["integrations"]["discord"]["providerAccountName"] = *name;
    }

    std::unique_ptr<VelmoraRideSync> sync;
    std::shared_ptr<ServicePageBrowser> browser;
    VelmoraSession session;
};

TEST_F(DiscordSettingsViewModelTest, EachLinkStateShowsItsSharingAndName)
{
    // The state, account name and stored value are what the backend holds; the last three fields
    // are what the model should show. No stored value on a connected link reads as false, while a
    // link to be renewed keeps its name but shows no sharing value.
    struct Case {
        const char* name;
        std::optional<std::string> state;
        std::optional<std::string> accountName;
        std::optional<bool> stored;
        Status status;
        std::optional<bool> shareWkg;
        std::optional<std::string> shownName;
    };
    const Case cases[] = {
        {"not linked", std::nullopt, std::nullopt, std::nullopt, Status::notConnected, std::nullopt, std::nullopt},
        {"linked, never shared", "connected", "anna", std::nullopt, Status::connected, false, "anna"},
        {"linked, sharing", "connected", "anna", true, Status::connected, true, "anna"},
        {"linked, empty name", "connected", "", false, Status::connected, false, std::nullopt},
        {"linked, no name", "connected", std::nullopt, true, Status::connected, true, std::nullopt},
        {"reconnect", "reconnect_required", "anna", true, Status::reconnectRequired, std::nullopt, "anna"},
    };
    session = signIn(*sync);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use one account, so the link and the setting of the case before are removed
        // first.
        user()["integrations"] = Json::object();
        user().erase("discordShareWkg");
        if (c.state)
            link(*c.state, c.accountName);
        if (c.stored)
            user()["discordShareWkg"] = *c.stored;
        // A fresh model per case keeps an earlier sharing value from passing for a loaded one.
        auto discord = model();
        await(discord->load());
        EXPECT_EQ(discord->account().status(), c.status);
        EXPECT_EQ(discord->shareWkg(), c.shareWkg);
        EXPECT_EQ(discord->accountName(), c.shownName);
        EXPECT_EQ(discord->error(), std::nullopt);
    }
}

TEST_F(DiscordSettingsViewModelTest, ConnectLinksTheAccountByNameAndDisconnectForgetsTheSetting)
{
    session = signIn(*sync);
    auto discord = model();
    await(discord->load());
    ASSERT_EQ(discord->account().status(), Status::notConnected);
    // No link() in this test: the state and the name have to come from the connect flow itself.
    await(discord->connect());
    EXPECT_EQ(discord->account().status(), Status::connected);
    EXPECT_EQ(discord->accountName(), "anna");
    // A value of false, rather than none, shows that the reload step has read the setting after
    // linking.
    EXPECT_EQ(discord->shareWkg(), false);
    await(discord->setShareWkg(true));
    EXPECT_EQ(discord->shareWkg(), true);
    await(discord->disconnect());
    EXPECT_EQ(discord->account().status(), Status::notConnected);
    // The value was true a moment ago; the reload after disconnecting clears it because the link
    // is no longer connected.
    EXPECT_EQ(discord->shareWkg(), std::nullopt);
    EXPECT_EQ(discord->accountName(), std::nullopt);
}

TEST_F(DiscordSettingsViewModelTest, AChangeShowsAtOnceTakesTheReplyAndGoesBackWithOneText)
{
    session = signIn(*sync);
    link("connected", "anna");
    auto discord = model();
    await(discord->load());
    ASSERT_EQ(discord->shareWkg(), false);

    // The task is held without waiting, so the next check sees the value between the request and
    // its reply.
    auto sharing = discord->setShareWkg(true);
    EXPECT_EQ(discord->shareWkg(), true);
    await(std::move(sharing));
    EXPECT_EQ(discord->shareWkg(), true);
    EXPECT_EQ(backend->requestsTo("PUT", QStringLiteral("v1/integrations/discord/settings")).back().json(),
              (Json {{"shareWkg", true}}));

    // The server's answer decides: a locked account stays unshared.
    user()["discordLocked"] = true;
    // Turned off first, so that the second call starts from false. It shows true at once, and the
    // reply of false then takes its place.
    await(discord->setShareWkg(false));
    await(discord->setShareWkg(true));
    EXPECT_EQ(discord->shareWkg(), false);
    user().erase("discordLocked");

    // Any refusal restores the value it replaced and shows the one text; a success clears it.
    backend->fail("PUT", QStringLiteral("v1/integrations/discord/settings"), answering(502));
    // Starts from false, left by the locked account above, so false is what the refusal has to
    // bring back.
    await(discord->setShareWkg(true));
    EXPECT_EQ(discord->shareWkg(), false);
    EXPECT_EQ(discord->error(), refused);
    backend->clearFaults();
    // The same change now succeeds, which has to replace the value and also remove the message
    // left by the refusal.
    await(discord->setShareWkg(true));
    EXPECT_EQ(discord->shareWkg(), true);
    EXPECT_EQ(discord->error(), std::nullopt);
}

// The model is never loaded, so the value replaced is none. Restoring false instead would claim a
// setting nobody has read.
TEST_F(DiscordSettingsViewModelTest, AFailedChangeFromNoValueReturnsToNoValue)
{
    session = signIn(*sync);
    auto discord = model();
    backend->fail("PUT", QStringLiteral("v1/integrations/discord/settings"), answering(500));
    // Sent whatever the status says (still loading here).
    await(discord->setShareWkg(true));
    // Exactly one request shows that the change was really sent and not turned away early, and
    // that a failure is not retried.
    EXPECT_EQ(backend->requestsTo("PUT", QStringLiteral("v1/integrations/discord/settings")).size(), 1u);
    EXPECT_EQ(discord->shareWkg(), std::nullopt);
    EXPECT_EQ(discord->error(), refused);
}

TEST_F(DiscordSettingsViewModelTest, UnreadStatesKeepOrDropTheSettingAsTheyShould)
{
    session = signIn(*sync);
    link("connected", "anna");
    user()["discordShareWkg"] = true;
    auto discord = model();
    await(discord->load());
    ASSERT_EQ(discord->shareWkg(), true);

    // The link cannot be read: the last known value stays.
    backend->fail("GET", QStringLiteral("v1/integrations/snapshot"), answering(500));
    // The account model reports that the link was not loaded while the rider is still signed in,
    // so load() returns before it touches the value.
    await(discord->load());
    EXPECT_EQ(discord->shareWkg(), true);
    // This message comes from the account model's failed read; the sharing setting adds none of
    // its own.
    EXPECT_TRUE(discord->error());
    backend->clearFaults();

    // The setting cannot be read: no value, no message.
    backend->fail("GET", QStringLiteral("v1/integrations/discord/settings"), answering(500));
    // Here the link reads well and only the setting fails, so the value of true is dropped and the
    // earlier message is gone.
    await(discord->load());
    EXPECT_EQ(discord->shareWkg(), std::nullopt);
    EXPECT_EQ(discord->error(), std::nullopt);
    backend->clearFaults();
    // Loading once more brings the value back, so the sign-out below has something to clear.
    await(discord->load());
    ASSERT_EQ(discord->shareWkg(), true);

    // Signed out: no value, and nothing is sent.
    run(sync->signOut());
    // Emptied so that the check below sees only requests made after the sign-out.
    backend->clearRequests();
    await(discord->load());
    EXPECT_EQ(discord->account().status(), Status::velmoraRequired);
    EXPECT_EQ(discord->shareWkg(), std::nullopt);
    // setShareWkg() returns before it shows anything when no account is signed in, so the value
    // stays none too.
    await(discord->setShareWkg(true));
    EXPECT_TRUE(backend->requestsTo("PUT", QStringLiteral("v1/integrations/discord/settings")).empty());
    EXPECT_EQ(discord->shareWkg(), std::nullopt);
}

TEST_F(DiscordSettingsViewModelTest, AnAnswerForAnAccountThatSignedOutMeanwhileIsDropped)
{
    session = signIn(*sync);
    link("connected", "anna");
    user()["discordShareWkg"] = true;
    auto discord = model();
    await(discord->load());
    ASSERT_EQ(discord->shareWkg(), true);
    // Changed behind the model's back: the held answer is false while the model shows true, so a
    // wrongly accepted answer would be visible.
    user()["discordShareWkg"] = false;
    // Another rider signs in while the setting is read (its answer held back): it is dropped.
    LocalFault held;
    // Long enough for the other rider to sign in before the answer arrives.
    held.delayMilliseconds = 1000;
    held.afterHandling = true;
    backend->fail("GET", QStringLiteral("v1/integrations/discord/settings"), held);
    // Starts the load without waiting for it, so the test can act while it is under way.
    auto loading = TaskHandle<>(discord->load());
    // The first load made one of these requests, so the second belongs to this load. Signing in
    // earlier could change the account before load() has noted whom it asks for.
    pumpUntil([&] { return backend->requestsTo("GET", QStringLiteral("v1/integrations/discord/settings")).size() >= 2; });
    signIn(*sync, "bo@example.com");
    pumpUntil([&] { return loading.isFinished(); });
    // load() finds another account than the one it asked for and returns without assigning, so the
    // earlier value stands.
    EXPECT_EQ(discord->shareWkg(), true);
}

} // namespace
} // namespace tarvik
