/*
 * Puts the clubs page in a window and fills the social store by hand with three sample clubs.
 * Tests show the page with showClubs, then pass the list from clubs(), changed where they need it,
 * to load, which hands it to the store and lets the window settle. Ride times are offsets from the
 * scheduler's virtual clock, so which rides lie ahead or behind doesn't depend on the day of the
 * run.
 */
#pragma once

#include "Testing/HomePageTest.h"

#include "events/DeskClub.h"
#include "events/DeskClubOverview.h"
#include "events/DeskEvent.h"
#include "events/store/DeskSocial.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik::testing {

// The clubs page alone in a window over the home's logic, with the sample clubs its tests load.
class ClubsPageTest : public HomePageTest {
protected:
    // Every warning collected while the page loads fails the test. The ASSERT at the end leaves
    // only this helper, so the calling test runs on after it.
    void showClubs(QSize size = {1440, 900})
    {
        showPage("Tarvik.Clubs", "DesktopClubsView", size);
        main->settle();
        for (const QString& warning : main->warnings)
            ADD_FAILURE() << warning.toStdString();
        ASSERT_NE(main->visibleItem("clubsPage"), nullptr);
    }
    static DeskClubMember member(const std::string& id, const std::string& name, DeskClubRole role)
    {
        return {id, name, DeskClub::initials(name), role, std::nullopt};
    }
    // `startsIn` is in seconds from the virtual now, and a negative value makes a past ride: -3 *
    // 86400 is three days ago.
    DeskEvent ride(const std::string& id, const std::string& title, double startsIn) const
    {
        DeskEvent e;
        e.id = id;
        e.title = title;
        e.kind = DeskEvent::Kind::groupRide;
        e.startsAt = accounts.scheduler->now().addingSeconds(startsIn);
        e.minutes = 60;
        e.routeID = "ec-slovenia-2026-mozjanca";
        e.going = 4;
        return e;
    }
    // Harbour (owned, rides ahead and behind, a join request), Drovna (a member, nothing
    // planned) and Tempo (helped run, nothing ridden yet).
    std::vector<DeskClubOverview> clubs() const
    {
        const Date now = accounts.scheduler->now();
        DeskClub harbour {"harbour", "Harbour Riders", std::nullopt, 0x2F7DE1, "Tallinn", "Evening rides on the harbour.", 4, DeskClubRole::owner, "HRBR-2345", {member("ada", "Ada Kruus", DeskClubRole::member)}, std::nullopt};
        auto mats = member("mats", "Mats Ek", DeskClubRole::member);
        mats.ridingCourse = "Mozjanca";
        DeskClub drovna {"drovna", "Drovna Crit Club", std::nullopt, 0xE0533D, "Drovna", std::nullopt, 3, DeskClubRole::member, "DRVN-7788", {}, 2};
        DeskClub tempo {"tempo", "Tuesday Tempo", std::nullopt, 0x3BA776, "Tartu", std::nullopt, 2, DeskClubRole::admin, "TMPO-4321", {}, std::nullopt};
        // The rider is `me` in each member list, with the role the club itself states, and the
        // lists hold the 4, 3 and 2 members the clubs give as their number. Change both sides
        // together. The order counts too: the logo removal test changes Tempo as list[2].
        return {DeskClubOverview::of(harbour,
                                     {member("me", "Ana Berg", DeskClubRole::owner), member("lena", "Lena Voss", DeskClubRole::admin),
                                      mats, member("ines", "Ines Paas", DeskClubRole::member)},
                                     {ride("next", "Harbour Evening Spin", 2 * 3600), ride("later", "Thursday Tempo", 50 * 3600),
                                      ride("last", "Sunday Long Loop", -3 * 86400)},
                                     now),
                DeskClubOverview::of(drovna,
                                     {member("kai", "Kai Lind", DeskClubRole::owner), member("rue", "Rue Marsh", DeskClubRole::admin),
                                      member("me", "Ana Berg", DeskClubRole::member)},
                                     {ride("crit", "Friday Crit", -6 * 86400)}, now),
                DeskClubOverview::of(tempo, {member("eva", "Eva Sild", DeskClubRole::owner), member("me", "Ana Berg", DeskClubRole::admin)},
                                     {}, now)};
    }
    void load(std::vector<DeskClubOverview> list)
    {
        logic->social()->fill({}, std::move(list));
        main->settle();
    }
    // False means off, but also missing or hidden, so a test that expects false should check the
    // row is shown as well.
    bool on(const char* row) const
    {
        auto* item = main->visibleItem(row);
        return item && item->property("on").toBool();
    }
};

} // namespace tarvik::testing
