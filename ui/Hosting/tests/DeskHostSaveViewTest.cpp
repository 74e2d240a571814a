// The host-a-ride sheet saving against the local backend, alone in a window over the home's logic
// and virtual time: a weekly ride created, edited for one date and cancelled; an edit the store no
// longer holds refused; hosting for a club selecting that club.

#include "tests/HostSheetFixture.h"

#include "desktop/courses/DeskCourses.h"

namespace tarvik::testing {
namespace {

class DeskHostSaveViewTest : public HostSheetTest {};

TEST_F(DeskHostSaveViewTest, AWeeklyRideIsCreatedEditedAndCancelledAgainstTheLocalBackend)
{
    open(newRide());
    click("rideName");
    type("Harbour tempo");
    // Return is Next.
    view.key(Qt::Key_Return);
    ASSERT_EQ(sheet()->step(), 1);
    choose("repeatChoice", "Regularly");
    click("hostRideNext");
    ASSERT_EQ(sheet()->step(), 2);
    EXPECT_TRUE(shown("hostCourseStep"));
    // Without a course Return does nothing here.
    view.key(Qt::Key_Return);
    EXPECT_TRUE(shown("hostRideSheet"));
    EXPECT_EQ(view.visibleItem("hostRideSave")->property("title").toString(), "Create ride");
    EXPECT_FALSE(enabled("hostRideSave"));
    EXPECT_FALSE(shown("hostRideNext"));
    view.grabBoth("host-course-step");
    // The course step picks the course: the first card.
    const QString first = firstCourse();
    ASSERT_FALSE(first.isEmpty());
    click(("hostCourseCard." + first.toStdString()).c_str());
    EXPECT_EQ(sheet()->routeID(), first);
    ASSERT_TRUE(enabled("hostRideSave"));
    click("hostRideSave");
    EXPECT_FALSE(shown("hostRideSheet"));
    ASSERT_TRUE(testing_support::runUntil([&] { return !hostedIDTitled("Harbour tempo").empty(); }));
    const std::string id = hostedIDTitled("Harbour tempo");
    EXPECT_EQ((*events().find(id))["rule"], (Json {{"every", 1}, {"unit", "week"}}));
    ASSERT_TRUE(testing_support::runUntil([&] { return home->social()->event(id).has_value(); }));

    // Editing: the sheet says so; the title changes for this date only, on the backend too, and
    // the series goes on as it was from the next week.
    open(DeskHostDraft::forEditing(*home->social()->event(id)));
    EXPECT_EQ(view.text("hostRideTitle"), "Edit ride");
    click("rideName");
    type(" and coffee");
    click("hostRideNext");
    EXPECT_EQ(view.text("repeatsEditing"), "Changes apply to this date only.");
    EXPECT_FALSE(shown("repeatRow"));
    view.grabBoth("host-when-editing");
    click("stepLabel.3");
    // The course step's recap tells the one date the changes apply to, not the weekly rule.
    const QString recap = view.text("hostCourseRecap");
    EXPECT_FALSE(recap.contains(QStringLiteral("Every"))) << recap.toStdString();
    EXPECT_NE(recap.indexOf(DeskEventFormat::badge(sheet()->draft().start, now())), -1) << recap.toStdString();
    EXPECT_EQ(view.visibleItem("hostRideSave")->property("title").toString(), "Save changes");
    click("hostRideSave");
    EXPECT_FALSE(shown("hostRideSheet"));
    ASSERT_TRUE(testing_support::runUntil([&] { return (*events().find(id))["title"] == "Harbour tempo and coffee"; }));
    EXPECT_FALSE(events().find(id)->contains("rule")) << "this date stands on its own";
    const std::string series = hostedIDTitled("Harbour tempo");
    ASSERT_FALSE(series.empty());
    EXPECT_EQ((*events().find(series))["rule"], (Json {{"every", 1}, {"unit", "week"}}));
    const auto at = [](const std::string& text) { return QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs); };
    EXPECT_EQ(at((*events().find(id))["startAt"]).daysTo(at((*events().find(series))["startAt"])), 7);
    ASSERT_TRUE(testing_support::runUntil([&] { return home->social()->event(series).has_value(); }));

    // An edit of an event the store no longer holds is refused: the sheet stays open.
    open(DeskHostDraft::forEditing(*home->social()->event(id)));
    const DeskEvent held = *home->social()->event(id);
    home->social()->remove(id);
    sheet()->goTo(2);
    view.settle();
    click("hostRideSave");
    EXPECT_TRUE(shown("hostRideSheet"));
    click("hostRideClose");
    EXPECT_FALSE(shown("hostRideSheet"));
    home->social()->insert(held);

    // Cancelling the series' listed date takes only that date off the backend: the weekly ride
    // goes on a week later.
    const std::string before = (*events().find(series))["startAt"];
    auto cancelled = home->social()->cancel(series);
    ASSERT_TRUE(cancelled.has_value());
    testing_support::await(std::move(*cancelled));
    EXPECT_FALSE(home->social()->event(series).has_value());
    ASSERT_NE(events().find(series), nullptr);
    EXPECT_EQ(at(before).daysTo(at((*events().find(series))["startAt"])), 7);
}

TEST_F(DeskHostSaveViewTest, HostingForAClubSelectsThatClubAndHostingAsTheRiderLeavesTheChoice)
{
    clubs().add(Json {{"id", "tempo"}, {"name", "Tempo Club"}, {"color", 0x2F7DE1}, {"code", "TMPO2345"}, {"members", Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", "admin"}}})}});
    clubs().add(Json {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", "owner"}}})}});
    testing_support::await(home->social()->refresh());
    home->social()->setSelectedClubID("harbour");

    DeskHostDraft draft = newRide();
    draft.routeID = DeskCourses::defaultRouteID;
    open(draft);
    sheet()->goTo(2);
    view.settle();
    click("hostRideSave");
    EXPECT_EQ(home->social()->selectedClubID(), std::optional<std::string>("harbour"));

    draft.clubID = "tempo";
    open(draft);
    sheet()->goTo(2);
    view.settle();
    click("hostRideSave");
    EXPECT_FALSE(shown("hostRideSheet"));
    EXPECT_EQ(home->social()->selectedClubID(), std::optional<std::string>("tempo"));
}

} // namespace
} // namespace tarvik::testing
