// The home's settings lead to the integrations pane: its tab opens the pane with one card per
// service, and another tab puts it away.
#include "HomeFixture.h"

namespace tarvik::testing {
namespace {

class HomeIntegrationsViewTest : public HomeTest {};

TEST_F(HomeIntegrationsViewTest, TheSettingsIntegrationsTabOpensThePaneWithACardPerService)
{
    main->click(main->visibleItem("barSettings"));
    ASSERT_NE(main->visibleItem("settingsTab.integrations"), nullptr);
    main->click(main->visibleItem("settingsTab.integrations"));
    ASSERT_NE(main->visibleItem("integrationsView"), nullptr);
    for (const char* card : {"integrationCard.strava", "integrationCard.intervals", "integrationCard.discord"})
        EXPECT_NE(main->visibleItem(card), nullptr) << card;
    grabBoth("home-settings-integrations");

    main->click(main->visibleItem("settingsTab.display"));
    EXPECT_NE(main->visibleItem("displayPage"), nullptr);
    EXPECT_EQ(main->visibleItem("integrationsView"), nullptr);
}

} // namespace
} // namespace tarvik::testing
