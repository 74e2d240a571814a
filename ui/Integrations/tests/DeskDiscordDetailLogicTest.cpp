// The Discord page's logic over the local backend's Discord stand-in: what each connection state
// names and offers, and the sharing switch that follows the account's setting.
#include "IntegrationPageFixture.h"

#include "DeskDiscordDetailLogic.h"
#include "Testing/GoldenRows.h"
#include "integrations/discord/DiscordSettingsViewModel.h"

namespace tarvik::testing {
namespace {

class DeskDiscordDetailLogicTest : public IntegrationPageTest {
protected:
    // What the page shows for the state the logic has read.
    static QVariantMap shown(const DeskDiscordDetailLogic& logic)
    {
        return {{"status", logic.status()}, {"isConnected", logic.isConnected()}, {"accountText", logic.accountText()}, {"connectTitle", logic.connectTitle()}, {"connectNote", logic.connectNote()}, {"connectButton", logic.connectButton()}, {"error", logic.error()}};
    }
    void settled(const DeskDiscordDetailLogic& logic)
    {
        waitFor([&] { return logic.status() != "loading"; });
    }
};

// Signed out, not linked, asked to reconnect and linked: one row each in a golden file.
TEST_F(DeskDiscordDetailLogicTest, EachConnectionStateNamesItsCardAndButton)
{
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<std::string> state;
    };
    const Case cases[] = {
        {"signed out", false, std::nullopt},
        {"not linked", true, std::nullopt},
        {"reconnect", true, "reconnect_required"},
        {"linked", true, "connected"},
    };
    QVariantMap rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn) {
            signIn();
            user()["integrations"] = Json::object();
            if (c.state)
                keep("discord", *c.state, Json {{"providerAccountName", "anna_rides"}});
        }
        DeskDiscordDetailLogic logic;
        logic.setAppModelObject(app.get());
        logic.appear();
        settled(logic);
        rows[QString::fromLatin1(c.name)] = shown(logic);
        if (c.signedIn)
            run(app->velmoraSync().signOut());
    }
    expectRowsMatchGolden(rows, "discord-detail-states");
}

TEST_F(DeskDiscordDetailLogicTest, WithoutAModelThePageAsksForATarvikAccount)
{
    DeskDiscordDetailLogic logic;
    EXPECT_EQ(logic.status(), DeskDiscordDetailLogic().status());
    EXPECT_EQ(logic.isConnected(), QVariant(false));
    EXPECT_FALSE(logic.connecting());
    EXPECT_FALSE(logic.shareWkg().isValid());
    EXPECT_FALSE(logic.signInNote().isEmpty());
    EXPECT_TRUE(logic.serverInvite().startsWith(QStringLiteral("https://")));
    // Nothing to connect: the actions do nothing rather than fail.
    logic.appear();
    logic.connectService();
    logic.setShareWkg(true);
    logic.disappear();
    EXPECT_TRUE(logic.error().isEmpty());
}

// A linked rider's sharing switch reads the account's setting and each change reaches the backend.
TEST_F(DeskDiscordDetailLogicTest, TheSharingSwitchFollowsTheAccountsSetting)
{
    signIn();
    keep("discord", "connected", Json {{"providerAccountName", "anna_rides"}});
    user()["discordShareWkg"] = true;
    DeskDiscordDetailLogic logic;
    logic.setAppModelObject(app.get());
    logic.appear();
    waitFor([&] { return logic.shareWkg().isValid(); });
    EXPECT_EQ(logic.shareWkg(), QVariant(true));
    EXPECT_EQ(logic.accountText(), QStringLiteral("Connected as anna_rides"));
    logic.setShareWkg(false);
    waitFor([&] { return !user().value("discordShareWkg", true); });
    EXPECT_EQ(logic.shareWkg(), QVariant(false));
    EXPECT_TRUE(logic.error().isEmpty());
}

} // namespace
} // namespace tarvik::testing
