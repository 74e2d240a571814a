// Event links: the web link with its staging mark, the share text around it, the pending id, and
// who can open a link or see a hosted ride.

#include "events/DeskEventFormat.h"
#include "events/store/DeskEventLink.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvik {
namespace {

// Gives the tests a known site host through the environment, where the web site setting is read
// from, and removes it again so that later tests do not inherit it. The slash at the end of the
// address does no harm, as just the host is taken from it.
class DeskEventLinkTest : public testing::Test {
protected:
    void SetUp() override { setenv("TarvikWebsiteURL", "https://tarvik.example/", 1); }
    void TearDown() override { unsetenv("TarvikWebsiteURL"); }
};

// Checks both directions together: the link is built for a staging backend and must still read
// back to the id it was made of, with the query attached.
TEST_F(DeskEventLinkTest, AWebLinkReadsBackAndCarriesTheStagingMarkOnlyForAStagingBackend)
{
    const QUrl link = DeskEventLink::url("abc", std::string("staging.api.tarvik.example"));
    EXPECT_EQ(link.host(), "tarvik.example");
    EXPECT_EQ(link.path(), "/e/abc");
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("env")), "staging");
    EXPECT_EQ(DeskEventLink::eventID(link), std::optional<std::string>("abc"));
    // A backend host without the staging prefix and no backend host at all both give a link
    // without a query.
    for (const auto& host : {std::optional<std::string>("api.tarvik.example"), std::optional<std::string>()})
        EXPECT_FALSE(DeskEventLink::url("abc", host).hasQuery());
    EXPECT_EQ(DeskEventLink::url("", std::nullopt).path(), "") << "no id: the site's root";
}

// The moment of sharing lies 10,000 seconds, under three hours, before the start. The expected day
// and time come from the same formatter, so the test pins the sentence and the order of its parts,
// not how a day or time is written.
TEST_F(DeskEventLinkTest, TheShareTextNamesTheRideItsDayAndTimeAndEndsWithItsLink)
{
    DeskEvent event;
    event.id = "ev7";
    event.title = "Harbour tempo";
    event.startsAt = Date::fromUnix(1'700'000'000);
    const std::string text = DeskEventLink::shareText(event, Date::fromUnix(1'699'990'000));
    // Uses apiHost() as shareText() does, so the two links agree whichever backend the test run is
    // set up with.
    EXPECT_EQ(text, "Ride Harbour tempo with me on tarvik, " + DeskEventFormat::date(event.startsAt, Date::fromUnix(1'699'990'000)).toStdString() +
                        " at " + DeskEventFormat::time(event.startsAt).toStdString() + ": " +
                        DeskEventLink::url("ev7", DeskEventLink::apiHost()).toString().toStdString());
}

TEST_F(DeskEventLinkTest, APendingIdNotifiesOnlyWhenItChanges)
{
    DeskEventLink& link = DeskEventLink::shared();
    // The holder is shared by the whole process and may still carry an id. Clearing it before the
    // spy is attached keeps that change out of the count.
    link.setPending(std::nullopt);
    QSignalSpy changed(&link, &DeskEventLink::pendingChanged);
    link.setPending(std::string("ev1"));
    link.setPending(std::string("ev1"));
    EXPECT_EQ(changed.count(), 1);
    // Leaves the shared holder empty for whichever test runs next.
    link.setPending(std::nullopt);
}

TEST(DeskEventLinkTexts, WhoCanOpenALinkAndWhereAHostedRideIsListed)
{
    struct Reach {
        DeskEvent::Audience audience;
        const char* text;
    };
    // Pairs each audience with its full sentence, so a changed wording or a swapped case fails
    // here.
    for (const Reach& c : {Reach {DeskEvent::Audience::everyone, "Anyone on tarvik can open this link."},
                           Reach {DeskEvent::Audience::friends, "Only the host's friends can open this link."},
                           Reach {DeskEvent::Audience::members, "Only the club's members can open this link."},
                           Reach {DeskEvent::Audience::link, "Private: anyone with this link can open it and sign up."}}) {
        DeskEvent event;
        event.audience = c.audience;
        EXPECT_EQ(DeskEventFormat::linkReach(event), c.text);
    }
    DeskHostDraft draft;
    // The private audience is set while the ride is open to everyone, which shows that `everyone`
    // takes precedence; turning it off below brings out the line for friends.
    draft.everyone = true;
    draft.privateAudience = DeskEvent::Audience::friends;
    EXPECT_EQ(DeskEventFormat::privacyLine(draft), "Listed on Events for everyone.");
    draft.everyone = false;
    EXPECT_EQ(DeskEventFormat::privacyLine(draft), "Only your friends see it on Events.");
    draft.privateAudience = DeskEvent::Audience::members;
    EXPECT_EQ(DeskEventFormat::privacyLine(draft), "Only the club's members see it on Events.");
    draft.privateAudience = DeskEvent::Audience::link;
    EXPECT_EQ(DeskEventFormat::privacyLine(draft), "Not listed. Share its link to invite riders.");
}

} // namespace
} // namespace tarvik
