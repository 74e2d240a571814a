/*
 * Checks the privacy page's logic without any QML view, against a store that talks to the local
 * backend. A test calls show(), which builds the page as a QML engine would and lets its loads
 * finish, then changes flags, friends or the invite code and reads the result from the page, from
 * the backend's stored account or from its request log. Work moves on only when settleView runs
 * the event loop and the scheduler, so checks placed before it see the page's immediate answer and
 * checks after it see what was saved.
 */
#include "FriendsViewFixture.h"

#include "DeskFriendsPrivacyLogic.h"
#include "Testing/GoldenRows.h"

#include "localbackend/LocalAccounts.h"

#include <QTimeZone>

#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace tarvik::testing {
namespace {

// The privacy page's logic over the local backend for Anna with two friends; its examples'
// dates read the same on every machine.
class DeskFriendsPrivacyLogicTest : public FriendsViewTest {
protected:
    void SetUp() override
    {
        FriendsViewTest::SetUp();
        // ICU calls do nothing when handed a status that already holds a failure, so it has to
        // start at zero.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Stockholm"));
        // Bo's ID is kept because a test removes him by it; Cy is only ever looked up by name.
        bo = person("bo@example.com", "Bo Berg");
        friends().befriend(anna.userID, bo);
        friends().befriend(anna.userID, person("cy@example.com", "Cy Ode"));
    }
    void TearDown() override
    {
        // The page was given a bare pointer to the store, which the base TearDown destroys, so the
        // page goes first.
        page.reset();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
        // adoptDefault takes ownership of the zone, hence release(): a pointer still held here
        // would be deleted twice. The ICU defaults belong to the whole process and would otherwise
        // carry over into later tests.
        icu::TimeZone::adoptDefault(zone.release());
        FriendsViewTest::TearDown();
    }
    DeskFriendsPrivacyLogic& show()
    {
        // Properties are set between classBegin and componentComplete, the order in which QML
        // creates an object.
        page = std::make_unique<DeskFriendsPrivacyLogic>();
        page->classBegin();
        page->setStore(store.get());
        // An evening ride 26 hours before the store's now (2026-05-09 06:13 UTC).
        page->setLastRideAt(QDateTime(QDate(2026, 5, 8), QTime(4, 13, 20), QTimeZone::utc()));
        page->componentComplete();
        settleView(6);
        return *page;
    }
    std::vector<std::string> friendNames() const
    {
        std::vector<std::string> out;
        for (const DeskFriendRow& f : page->friendsList())
            out.push_back(f.name.toStdString());
        return out;
    }
    size_t flagReads() const { return backend->requestsTo("GET", QStringLiteral("v1/me/ride-social-preferences")).size(); }

    // Both initializers run when the fixture is constructed, before SetUp replaces the defaults,
    // so they hold the values to put back.
    icu::Locale locale = icu::Locale::getDefault();
    std::unique_ptr<icu::TimeZone> zone {icu::TimeZone::createDefault()};
    std::string bo;
    std::unique_ptr<DeskFriendsPrivacyLogic> page;
};

// What a friend sees of Anna under each set of flags: the three examples beside the switches.
TEST_F(DeskFriendsPrivacyLogicTest, TheExamplesShowWhatAFriendSeesUnderEachSetOfFlags)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> flags;
    };
    const Case cases[] = {
        {"defaults", {}},
        {"nothing shared", {{"shareStatus", false}, {"shareCourse", false}, {"shareLastRide", false}, {"shareTime", false}}},
        {"status without course", {{"shareCourse", false}}},
        {"no time of day", {{"shareTime", false}, {"shareHistory", true}}},
        {"the whole history", {{"shareHistory", true}, {"sharePower", true}, {"shareHr", true}}},
    };
    DeskFriendsPrivacyLogic& shown = show();
    ASSERT_TRUE(shown.loaded());
    Json all = Json::object();
    for (const Case& c : cases) {
        // Each case starts from the default flags, whatever the one before it left: shareCourse,
        // turned off in the third case, is back at its default before the fourth. A flag already
        // at its default is not set again.
        for (const auto& [field, value] : RideSocialPreferences::flags()) {
            const QString name = QString::fromUtf8(field.data(), static_cast<int>(field.size()));
            const bool wanted = RideSocialPreferences {}.*value;
            if (shown.flags().flag(name) != wanted)
                shown.setFlag(name, wanted);
        }
        for (const auto& [field, value] : c.flags)
            shown.setFlag(QString::fromLatin1(field), value);
        // The examples follow at once, before the saves end.
        all[c.name] = Json {{"riding", shownJson(QVariant::fromValue(shown.previewRiding()))},
                            {"betweenRides", shownJson(QVariant::fromValue(shown.previewIdle()))},
                            {"ride", shownJson(QVariant::fromValue(shown.previewRide()))}};
        // Lets this case's saves end before the next case changes the flags again.
        settleView(4);
    }
    expectMatchesGolden(all, "shell/privacy-examples.json");
}

TEST_F(DeskFriendsPrivacyLogicTest, EachFlagIsSavedToTheAccountAndFlipTurnsItOver)
{
    DeskFriendsPrivacyLogic& shown = show();
    shown.flip(QStringLiteral("shareHistory"));
    EXPECT_TRUE(shown.flags().flag(QStringLiteral("shareHistory"))) << "shown at once";
    settleView(4);
    const Json& saved = backend->get<localbackend::LocalAccounts>().user(anna.userID)["rideSocialPreferences"];
    ASSERT_TRUE(saved.is_object());
    EXPECT_TRUE(saved.value("shareHistory", false));
    shown.flip(QStringLiteral("shareHistory"));
    settleView(4);
    // The fallback is the opposite of the expected value, here and in the check above, so a
    // missing key fails the test instead of passing for a saved one.
    EXPECT_FALSE(backend->get<localbackend::LocalAccounts>().user(anna.userID)["rideSocialPreferences"].value("shareHistory", true));
}

TEST_F(DeskFriendsPrivacyLogicTest, TheFriendsAndTheInviteCodeLoadAfterTheFlags)
{
    DeskFriendsPrivacyLogic& shown = show();
    EXPECT_EQ(friendNames(), (std::vector<std::string> {"Bo Berg", "Cy Ode"}));
    ASSERT_TRUE(shown.hasInviteCode());
    // A copy of the first code, to compare with the one shown after the reset.
    const QString first = shown.inviteShown();
    EXPECT_FALSE(first.isEmpty());
    shown.resetCode();
    settleView(4);
    EXPECT_NE(shown.inviteShown(), first);

    shown.remove(QString::fromStdString(bo));
    settleView(4);
    EXPECT_EQ(friendNames(), (std::vector<std::string> {"Cy Ode"}));
}

TEST_F(DeskFriendsPrivacyLogicTest, AFailedReadSaysSoUntilARetryLoadsTheFlags)
{
    // Set before show(), whose first load meets the 503. With times at 1 the fault is then used
    // up, and the retry gets through.
    backend->fail("GET", QStringLiteral("v1/me/ride-social-preferences"), localbackend::LocalFault {.status = 503, .times = 1});
    DeskFriendsPrivacyLogic& shown = show();
    EXPECT_FALSE(shown.loaded());
    EXPECT_TRUE(shown.canRetry());
    EXPECT_FALSE(shown.notice().isEmpty());
    // The switches wait: nothing is saved before the flags are known.
    shown.setFlag(QStringLiteral("sharePower"), true);
    shown.flip(QStringLiteral("shareHr"));
    settleView(4);
    EXPECT_TRUE(backend->requestsTo("PATCH", QStringLiteral("v1/me/ride-social-preferences")).empty());

    shown.retry();
    settleView(4);
    EXPECT_TRUE(shown.loaded());
    EXPECT_FALSE(shown.canRetry());
    EXPECT_TRUE(shown.notice().isEmpty());
    // The sharePower change asked for while the flags were unknown was dropped, not held back and
    // applied after the load.
    EXPECT_FALSE(shown.flags().flag(QStringLiteral("sharePower")));
}

TEST_F(DeskFriendsPrivacyLogicTest, SigningInOnTheOpenPageLoadsIt)
{
    sync->disconnect();
    settleView();
    // Forgets the requests made so far, so flagReads() counts from here.
    backend->clearRequests();
    DeskFriendsPrivacyLogic& shown = show();
    EXPECT_FALSE(shown.signedIn());
    EXPECT_EQ(flagReads(), 0u) << "signed out, the page asks nothing";

    // The same page object stays open and its store is not set again; it has to notice the sign-in
    // by itself and read the flags once.
    signIn(*sync);
    settleView(6);
    EXPECT_TRUE(shown.signedIn());
    EXPECT_EQ(flagReads(), 1u);
    EXPECT_TRUE(shown.loaded());
    EXPECT_EQ(friendNames().size(), 2u);
}

} // namespace
} // namespace tarvik::testing
