// The clubs section over the real clubs calls of the local backend: the shown club opens by
// itself, so its overview and members replace the loading view, and choosing another club
// opens that one too.

#include "HomeRideLayer.h"

// Before the home fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/VelmoraBackendFixture.h"

#include "HomeFixture.h"
#include "account/client/DirectBackendLoader.h"
#include "desktop/DesktopShellModel.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"

namespace tarvik::testing {
namespace {

class DesktopClubsLiveViewTest : public HomeTest {
protected:
    void SetUp() override
    {
        local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
        auto client = testing_support::directClient(local);
        accounts.backend = client;
        HomeTest::SetUp();
        const VelmoraSession ana {"token", "ana", "ana@example.com"};
        logic->social()->setService(std::make_shared<const DeskSocialClient>(*client),
                                    [ana]() -> std::optional<VelmoraSession> { return ana; }, accounts.scheduler);
        // Every rider runs this one, as the app's seeded clubs are; none of its members is the rider.
        clubs().add({{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1},
                     {"code", "HRBR2345"}, {"everyone", "owner"},
                     {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}},
                                              Json {{"id", "c-mats"}, {"name", "Mats Ek"}, {"role", "member"}}})}});
        clubs().add({{"id", "drovna"}, {"name", "Drovna Crit Club"}, {"color", 0xE0533D}, {"code", "DRVN7788"},
                     {"everyone", "member"},
                     {"members", Json::array({Json {{"id", "c-kai"}, {"name", "Kai Lind"}, {"role", "owner"}}})}});
    }
    localbackend::LocalClubs& clubs() { return local.get<localbackend::LocalClubs>(); }
    const DeskClubOverview* overview(const std::string& id) const
    {
        for (const auto& club : logic->social()->clubs())
            if (club.club.id == id)
                return &club;
        return nullptr;
    }
    bool opened(const std::string& id)
    {
        for (int turn = 0; turn < 200 && !(overview(id) && overview(id)->loaded); ++turn)
            main->settle();
        return overview(id) && overview(id)->loaded;
    }

    localbackend::LocalBackend local;
};

TEST_F(DesktopClubsLiveViewTest, TheShownClubOpensByItselfAndAnotherOpensWhenChosen)
{
    logic->shell()->select(DesktopSection::clubs);
    main->settle();
    testing_support::await(logic->social()->refresh());
    main->settle();
    ASSERT_NE(main->visibleItem("clubRow.harbour"), nullptr);

    ASSERT_TRUE(opened("harbour"));
    EXPECT_EQ(main->visibleItem("clubLoading"), nullptr);
    EXPECT_NE(main->visibleItem("clubOverview"), nullptr);
    EXPECT_EQ(overview("harbour")->members.size(), 3u) << "the two members and the rider";
    EXPECT_FALSE(overview("drovna")->loaded) << "only the shown club is opened";

    main->click(main->visibleItem("clubRow.drovna"));
    main->settle();
    ASSERT_TRUE(opened("drovna"));
    EXPECT_EQ(main->visibleItem("clubLoading"), nullptr);
    EXPECT_EQ(overview("drovna")->members.size(), 2u);
}

} // namespace
} // namespace tarvik::testing
