// The home's settings lead to the integrations pane: its button on the Display page opens the
// pane with one card per service; the settings bar item brings the Display page back.
#include "HomeFixture.h"

namespace tarvik::testing {
namespace {

class HomeIntegrationsViewTest : public HomeTest {};

TEST_F(HomeIntegrationsViewTest, TheSettingsDisplayPageOpensTheIntegrationsPane)
{
    main->click(main->visibleItem("barSettings"));
    ASSERT_NE(main->visibleItem("displayPage"), nullptr);
    ASSERT_NE(main->visibleItem("openIntegrations"), nullptr);
    main->click(main->visibleItem("openIntegrations"));
    EXPECT_EQ(logic->shell()->settingsPaneName(), "integrations");
    ASSERT_NE(main->visibleItem("integrationsView"), nullptr);
    EXPECT_EQ(main->visibleItem("displayPage"), nullptr);
    for (const char* card : {"integrationCard.strava", "integrationCard.intervals", "integrationCard.discord"})
        EXPECT_NE(main->visibleItem(card), nullptr) << card;
    grabBoth("home-settings-integrations");

    main->click(main->visibleItem("barSettings"));
    EXPECT_NE(main->visibleItem("displayPage"), nullptr);
    EXPECT_EQ(main->visibleItem("integrationsView"), nullptr);
}

} // namespace
} // namespace tarvik::testing
