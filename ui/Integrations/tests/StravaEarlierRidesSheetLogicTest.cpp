// The earlier-rides sheet's logic over the local backend's Strava stand-in: its rows, which rides
// an upload hands over, a second click while sending, and what "Not now" sends from each opener.
#include "IntegrationPageFixture.h"

#include "Testing/GoldenRows.h"
#include "StravaEarlierRidesSheetLogic.h"

namespace tarvik::testing {
namespace {

// Signs in with Strava connected and three earlier rides waiting, and counts how often a sheet
// reports that it closed.
class StravaEarlierRidesSheetLogicTest : public IntegrationPageTest {
protected:
    void SetUp() override
    {
        IntegrationPageTest::SetUp();
        signIn();
        keep("strava", "connected");
        Json& mine = backend->state()["standIns"]["strava"][session.userID];
        // The third ride has no name, so the golden rows also cover how an untitled ride is
        // listed.
        mine["earlier"] = Json::array({Json {{"id", "e1"}, {"name", "Hill repeats"}, {"movingTimeS", 3720}},
                                       Json {{"id", "e2"}, {"name", "Recovery spin"}, {"movingTimeS", 1800}},
                                       Json {{"id", "e3"}, {"movingTimeS", 600}}});
    }
    // Hands back a sheet whose first read has ended. The wait is for any state other than
    // "loading", so a failed read returns as well and the caller checks which one it got. The
    // counter is shared by all sheets a test opens.
    std::unique_ptr<StravaEarlierRidesSheetLogic> open(bool answersQuestion)
    {
        auto sheet = std::make_unique<StravaEarlierRidesSheetLogic>(app->environment().velmoraSync, client, answersQuestion);
        QObject::connect(sheet.get(), &StravaEarlierRidesSheetLogic::closed, [this] { ++closes; });
        sheet->load();
        waitFor([&] { return sheet->listState() != "loading"; });
        return sheet;
    }
    // An account that never received an upload has no such entry and reads as an empty array.
    Json backfilled() { return backend->state()["standIns"]["strava"][session.userID].value("backfilled", Json::array()); }
    std::size_t sends() const { return backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill")).size(); }
    std::size_t declines() const { return backend->requestsTo("POST", QStringLiteral("v1/integrations/strava/backfill/prompted")).size(); }

    int closes = 0;
};

TEST_F(StravaEarlierRidesSheetLogicTest, EveryEarlierRideIsListedOnWithItsTitleAndDetail)
{
    auto sheet = open(false);
    ASSERT_EQ(sheet->listState(), "list");
    expectRowsMatchGolden(sheet->rides(), "strava-earlier-rides");
    EXPECT_EQ(sheet->uploadTitle(), QStringLiteral("Upload 3 rides"));
    EXPECT_TRUE(sheet->canUpload());
    EXPECT_TRUE(sheet->failure().isEmpty());
}

// Only the rides left on are handed over, once, however often the button is pressed while sending.
TEST_F(StravaEarlierRidesSheetLogicTest, AnUploadSendsTheRidesLeftOnOnceAndCloses)
{
    auto sheet = open(false);
    sheet->setRide("e2", false);
    // An unknown ride ID is ignored: of three rides only e2 is off, so the title below counts two.
    sheet->setRide("nope", false);
    EXPECT_EQ(sheet->uploadTitle(), QStringLiteral("Upload 2 rides"));
    sheet->upload();
    // Pressed again before the event loop has run, so the first upload is still under way; one
    // request must come of both calls.
    sheet->upload();
    waitFor([this] { return closes == 1; });
    EXPECT_EQ(backfilled(), (Json {"e1", "e3"}));
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(declines(), 0u);
}

// An upload with nothing selected neither sends a request nor closes the sheet, and turning a
// single ride on makes it possible again.
TEST_F(StravaEarlierRidesSheetLogicTest, WithEveryRideOffThereIsNothingToUpload)
{
    auto sheet = open(false);
    for (const char* id : {"e1", "e2", "e3"})
        sheet->setRide(id, false);
    EXPECT_FALSE(sheet->canUpload());
    sheet->upload();
    // Settling gives a request sent by mistake time to arrive before the count of zero is read.
    host->settle();
    EXPECT_EQ(sends(), 0u);
    EXPECT_EQ(closes, 0);
    sheet->setRide("e3", true);
    EXPECT_TRUE(sheet->canUpload());
}

// Opened by the question, "Not now" declines at the backend; opened from the Strava page it only
// closes the sheet.
TEST_F(StravaEarlierRidesSheetLogicTest, NotNowDeclinesOnlyWhenTheSheetAnswersTheQuestion)
{
    auto fromPage = open(false);
    fromPage->notNow();
    host->settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(declines(), 0u);

    auto fromQuestion = open(true);
    EXPECT_TRUE(fromQuestion->answersQuestion());
    fromQuestion->notNow();
    // Checked without waiting: the sheet closes at once, while the decline reaches the backend
    // later. The count is two because the first sheet already closed once.
    EXPECT_EQ(closes, 2);
    waitFor([this] { return declines() == 1; });
    EXPECT_TRUE(backfilled().empty());
}

TEST_F(StravaEarlierRidesSheetLogicTest, AListThatCannotBeReadSaysSoAndARetryReadsIt)
{
    // Set before the sheet opens, since open() starts the first read itself.
    backend->fail("GET", QStringLiteral("v1/integrations/strava/backfill/rides"), answering(500));
    auto sheet = open(false);
    EXPECT_EQ(sheet->listState(), "error");
    EXPECT_FALSE(sheet->loadError().isEmpty());
    EXPECT_TRUE(sheet->rides().isEmpty());
    EXPECT_FALSE(sheet->canUpload());
    backend->clearFaults();
    // The same sheet reads again, and a successful read also clears the earlier error text.
    sheet->load();
    waitFor([&] { return sheet->listState() == "list"; });
    EXPECT_EQ(sheet->rides().size(), 3);
    EXPECT_TRUE(sheet->loadError().isEmpty());
}

} // namespace
} // namespace tarvik::testing
