// The Strava page's logic over the local backend's Strava stand-in: what each connection state
// names and offers, and the upload settings read from the account.
#include "IntegrationPageFixture.h"

#include "DeskStravaDetailLogic.h"
#include "Testing/GoldenRows.h"

namespace tarvik::testing {
namespace {

class DeskStravaDetailLogicTest : public IntegrationPageTest {
protected:
    // What the page shows for the state the logic has read.
    static QVariantMap shown(const DeskStravaDetailLogic& logic)
    {
        return {{"status", logic.status()},
                {"isConnected", logic.isConnected()},
                {"connectTitle", logic.connectTitle()},
                {"connectNote", logic.connectNote()},
                {"connectLabel", logic.connectLabel()},
                {"autoUpload", logic.autoUpload()},
                {"autoUploadKnown", logic.autoUploadKnown()},
                {"rideDescription", logic.rideDescription()},
                {"capacityNoteShown", logic.capacityNoteShown()},
                {"error", logic.error()}};
    }
    void settled(const DeskStravaDetailLogic& logic)
    {
        waitFor([&] { return logic.status() != "loading"; });
    }
};

// Signed out, not connected, asked to reconnect and connected (with its settings read): one row
// each in a golden file.
TEST_F(DeskStravaDetailLogicTest, EachConnectionStateNamesItsCardAndButton)
{
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<std::string> state;
    };
    const Case cases[] = {
        {"signed out", false, std::nullopt},
        {"not connected", true, std::nullopt},
        {"reconnect", true, "reconnect_required"},
        {"connected", true, "connected"},
    };
    QVariantMap rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn) {
            signIn();
            user()["integrations"] = Json::object();
            if (c.state)
                keep("strava", *c.state, Json {{"settings", Json {{"autoUpload", false}, {"description", true}}}});
        }
        DeskStravaDetailLogic logic;
        logic.setAppModelObject(app.get());
        logic.appear();
        settled(logic);
        if (c.state == std::optional<std::string>("connected"))
            waitFor([&] { return logic.autoUploadKnown() && logic.rideDescription().isValid(); });
        rows[QString::fromLatin1(c.name)] = shown(logic);
        logic.disappear();
        if (c.signedIn)
            run(app->velmoraSync().signOut());
    }
    expectRowsMatchGolden(rows, "strava-detail-states");
}

// The sheet of earlier rides opens over the page; a close by the backdrop takes it away.
TEST_F(DeskStravaDetailLogicTest, TheEarlierRidesSheetOpensAndADismissTakesItAway)
{
    signIn();
    keep("strava", "connected");
    DeskStravaDetailLogic logic;
    logic.setAppModelObject(app.get());
    logic.appear();
    settled(logic);
    EXPECT_EQ(logic.sheetObject(), nullptr);
    logic.openEarlierRides();
    EXPECT_NE(logic.sheetObject(), nullptr);
    logic.dismissEarlierRides();
    host->settle();
    EXPECT_EQ(logic.sheetObject(), nullptr);
    EXPECT_EQ(logic.followed(), 0);
}

} // namespace
} // namespace tarvik::testing
