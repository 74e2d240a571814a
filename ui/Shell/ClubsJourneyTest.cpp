// A club two riders share, as Ana meets it on her clubs page: the real main window over the real
// rider accounts and model, the local backend's own club endpoints, virtual time. Bo, another
// rider on another computer, reaches the same backend with his own session.

#include "ClosedSections.h"
#include "Home/DesktopHomeLogic.h"
#include "JourneyFixture.h"

#include "desktop/DesktopShellModel.h"
#include "events/DeskClubOverview.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace tarvik::testing {
namespace {

class ClubsJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    // The clubs page itself, as a build that opens clubs has it.
    ClosedSections openSections {""};

    ClubsJourney() : SignedInRiderApp({.folder = "clubs-journey-"}) {}

    void SetUp() override
    {
        // Every rider who signs in is in this one, as in the seeded backend of `make run`.
        backend.get<localbackend::LocalClubs>().add(
            {{"id", "harbour"}, {"name", "Harbour Riders"}, {"place", "Tallinn"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"everyone", "owner"}, {"members", Json::array({Json {{"id", "c-lena"}, {"name", "Lena Voss"}, {"role", "admin"}}})}});
        backend.get<localbackend::LocalAccounts>().adopt("t-bo", "bo", "bo@example.com");
        open();
    }

    // A request of Bo's app to the backend.
    localbackend::LocalResponse asBo(const QByteArray& method, const QByteArray& target, const Json& body = Json::object())
    {
        auto answer = backend.respond(localbackend::LocalBackend::request(
            method, target, {{"authorization", "Bearer t-bo"}, {"content-type", "application/json"}},
            QByteArray::fromStdString(body.dump())));
        return answer ? *answer : localbackend::LocalResponse::error(599, "dropped");
    }

    const DeskClubOverview* overview(const std::string& id) const
    {
        for (const auto& club : logic->social()->clubs())
            if (club.club.id == id)
                return &club;
        return nullptr;
    }

    // The role badge on a member's card of the members tab; empty without one (a plain member's).
    QString shownRole(const std::string& member) const
    {
        QQuickItem* card = main->visibleItem(("memberCard." + member).c_str());
        if (!card)
            return QStringLiteral("(no card)");
        for (QQuickItem* badge : main->items("memberRole"))
            if (card->isAncestorOf(badge) && badge->isVisible())
                return badge->property("text").toString();
        return {};
    }
};

// Ana came to the club first: she is its one owner, Bo who came after her is a member, each sees
// the other among its members, and what Bo does reaches Ana's open page on the store's next
// refresh.
TEST_F(ClubsJourney, TheClubEveryoneIsInHasOneOwnerItsRidersSeeEachOtherAndChangesReachTheOpenPage)
{
    ASSERT_EQ(asBo("GET", "/v1/clubs").status, 200);

    logic->shell()->select(DesktopSection::clubs);
    run(1);
    ASSERT_TRUE(shows("clubRow.harbour"));
    ASSERT_TRUE(overview("harbour") && overview("harbour")->loaded);
    EXPECT_EQ(overview("harbour")->club.role, DeskClubRole::owner);
    click("clubTab.members");
    EXPECT_EQ(shownRole("me"), QStringLiteral("Owner"));
    EXPECT_EQ(shownRole("bo"), QString()) << "a plain member wears no badge";

    const Json bos = Json::parse(asBo("GET", "/v1/clubs/harbour").body.toStdString());
    EXPECT_EQ(bos["club"]["role"], "member");
    std::string anaIs;
    for (const Json& member : bos["members"])
        if (member.value("id", std::string()) == "ana")
            anaIs = member.value("role", std::string());
    EXPECT_EQ(anaIs, "owner") << bos.dump();

    // Bo leaves while her page is open; he is gone from it at the store's next refresh.
    ASSERT_EQ(asBo("DELETE", "/v1/clubs/harbour/members/me").status, 204);
    run(DeskSocial::refreshSeconds - 5, 1);
    EXPECT_TRUE(shows("memberCard.bo")) << "not before the next refresh";
    run(6, 1);
    ASSERT_TRUE(shows("clubsPage"));
    EXPECT_FALSE(shows("memberCard.bo"));
    EXPECT_EQ(asBo("GET", "/v1/clubs").body.toStdString().find("harbour"), std::string::npos) << "he stays out";
}

} // namespace
} // namespace tarvik::testing
