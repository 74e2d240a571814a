/*
 * Checks the streamer at two levels. The batch tests call the static batch() with hand-made lines
 * and cursors, so selection, redaction and size limits are tried without a store or a backend. The
 * fixture tests run a whole streamer against a local backend, an in-memory store and a manual
 * clock: a test notes entries, calls tick() itself and compares the request bodies that arrived.
 * One test builds a second streamer with its loop on and drives it by pumping Qt events and
 * advancing the clock.
 */
#include "diagnostics/live/SupportLogStreamer.h"
#include "diagnostics/DiagnosticsExport.h"

#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "diagnostics/live/testing/SupportLogStreamerInternals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

using testing_support::await;
using Cursor = SupportLogStreamer::Cursor;
using Batch = SupportLogStreamer::Batch;

const Date now = Date::fromUnix(1767225600); // 2026-01-01T00:00:00Z

// Builds a line with the log's own timestamp format, so batch() reads the time back and takes the
// line as the start of an entry.
std::string line(double unix, const std::string& rest) { return SupportLog::timestamp(Date::fromUnix(unix)) + " " + rest; }

TEST(SupportLogStreamerBatchTest, EntriesWithOneTimestampAreCountedAcrossBatches)
{
    const double t = now.unixSeconds() - 60;
    const std::vector<std::string> lines = {line(t, "app one"), line(t, "app two"), line(t, "app three")};
    // The limit holds exactly two of the lines (the first two are equally long) and the newline
    // between them, so the third is left for the next batch.
    const auto first = SupportLogStreamer::batch(lines, Cursor {t - 1, 0, "u"}, now, lines[0].size() * 2 + 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (Batch {lines[0] + "\n" + lines[1], Cursor {t, 2, std::nullopt}}));
    const auto second = SupportLogStreamer::batch(lines, first->cursor, now, SupportLogStreamer::batchLimit);
    EXPECT_EQ(*second, (Batch {lines[2], Cursor {t, 3, std::nullopt}}));
    // All three entries at the cursor's time are within its count of 3, so nothing is left.
    EXPECT_FALSE(SupportLogStreamer::batch(lines, second->cursor, now, SupportLogStreamer::batchLimit));
}

TEST(SupportLogStreamerBatchTest, KeepsEntriesWholeRedactedAndWithinTheirAge)
{
    const double t = now.unixSeconds();
    // The ages sit around the limits: 8 days is past the week allowed with a cursor, 2 days is
    // past the single day allowed without one, and 3601 s ahead is one second too far. The line
    // without a timestamp at the top has no entry to join, while the indented one joins the mail
    // entry.
    const std::vector<std::string> lines = {
        "orphan before any entry",
        line(t - 8 * 86400, "app too old even with a cursor"),
        line(t - 2 * 86400, "app old without a cursor"),
        line(t - 10, "app mail ana@example.com"),
        "  continued password=hunter2",
        line(t + 3601, "app from a clock far ahead"),
    };
    const std::string recent = line(t - 10, "app mail <email>") + "\n  continued password=<redacted>";
    EXPECT_EQ(SupportLogStreamer::batch(lines, std::nullopt, now, SupportLogStreamer::batchLimit)->text, recent);
    // The cursor lies 9 days back, behind all the entries, so age alone decides what is left out.
    EXPECT_EQ(SupportLogStreamer::batch(lines, Cursor {t - 9 * 86400, 0, "u"}, now, SupportLogStreamer::batchLimit)->text,
              line(t - 2 * 86400, "app old without a cursor") + "\n" + recent);
}

TEST(SupportLogStreamerBatchTest, AnOversizedEntryGoesAsItsHeadAndIsPassed)
{
    const double t = now.unixSeconds() - 5;
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "ab ";
    // The b's are a string of their own because a b directly after \xA9 would be read as part of
    // the hex escape.
    const std::string big = line(t, "app " + words + "\xC3\xA9" + std::string(10, 'b'));
    // With é at index p the limit is p + 3, and batch() cuts at limit - 2 = p + 1, which keeps
    // only the first byte of é. That byte goes, p bytes stay, and the 3 of U+FFFD fill the limit
    // exactly.
    const std::size_t limit = big.find("\xC3\xA9") + 1 + 2; // the cut falls inside the é
    const auto result = SupportLogStreamer::batch({big, line(t + 1, "app next")}, std::nullopt, now, limit);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, big.substr(0, limit - 3) + "\xEF\xBF\xBD");
    EXPECT_LE(result->text.size(), limit);
    // The shortened entry counts as sent, so its head does not go out again; the entry after it
    // found no room and is still ahead of the cursor.
    EXPECT_EQ(result->cursor, (Cursor {t, 1, std::nullopt}));
}

// Gives each test its own log folder and a streamer whose loop stays off, so passes run only when
// the test awaits tick(). The log and the streamer read the same manual clock, which makes entry
// times, cursors and waits exact.
class SupportLogStreamerTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) / (std::string("SupportLogStreamerTest-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run left in the folder, as old entries would show up in the
        // uploads.
        std::filesystem::remove_all(folder);
        log = std::make_unique<SupportLog>(folder, [this] { return scheduler->now(); });
        // The last argument runs the batch job at once on the calling thread, so building needs no
        // thread pool here.
        streamer = std::make_unique<SupportLogStreamer>(
            *log, defaults, scheduler,
            [client = client](std::string text, VelmoraSession session) -> QCoro::Task<> {
                auto sent = client->sendSupportLog(std::move(text), std::move(session));
                co_await sent;
            },
            false, [](std::function<void()> job) { job(); });
    }

    void follow(const std::optional<VelmoraSession>& session)
    {
        // Both sources read `current` when asked, so session and owner name the same account and a
        // later change reaches the streamer at once.
        current = session;
        streamer->follow([this] { return current; },
                         [this] { return current ? std::optional<std::string>(current->userID) : std::nullopt; });
    }
    void note(const std::string& text)
    {
        log->note(SupportLog::Area::app, text);
        log->allLines(); // written before the pass reads the file
    }
    std::vector<std::string> uploads() const
    {
        std::vector<std::string> bodies;
        // Requests the backend answered with a fault are listed too, which the back-off test
        // counts on.
        for (const auto& request : backend->requestsTo("POST", "v1/support-log"))
            bodies.push_back(request.body.toStdString());
        return bodies;
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(now);
    std::shared_ptr<InMemoryKeyValueStore> defaults = std::make_shared<InMemoryKeyValueStore>();
    std::filesystem::path folder;
    // Declared before the streamer, which keeps a reference to it, and so destroyed after it.
    std::unique_ptr<SupportLog> log;
    std::unique_ptr<SupportLogStreamer> streamer;
    std::optional<VelmoraSession> current;
};

TEST_F(SupportLogStreamerTest, SendsNewEntriesRedactedOnceUnderTheSignedInAccount)
{
    const auto anna = sessionFor("anna@example.com");
    scheduler->advance(1);
    note("sign in anna@example.com with token=abc123 from /home/anna/tarvik");
    note("GET https://api.example.com/v1/me?access_token=xyz Authorization: Bearer eyJa.eyJb.sig");
    // The entries were noted before this call and still go: with no cursor stored, the signed-in
    // owner's first one starts a day back.
    follow(anna);
    await(streamer->tick());
    ASSERT_EQ(uploads().size(), 1u);
    const std::string sent = uploads()[0];
    for (const char* secret : {"anna@", "abc123", "/home/anna", "xyz", "eyJa"})
        EXPECT_EQ(sent.find(secret), std::string::npos) << secret << " in " << sent;
    EXPECT_NE(sent.find("sign in <email> with token=<redacted> from /home/<user>/tarvik"), std::string::npos);
    EXPECT_EQ(streamer->cursor()->userID, std::optional<std::string>(anna.userID));

    await(streamer->tick()); // nothing new: no request
    scheduler->advance(1);
    note("second line");
    await(streamer->tick());
    ASSERT_EQ(uploads().size(), 2u);
    // Equality with the last log line shows that the two entries already sent are not in the
    // second upload.
    EXPECT_EQ(uploads()[1], log->allLines().back());
}

TEST_F(SupportLogStreamerTest, AnotherAccountGetsNothingWrittenBeforeItsTurn)
{
    const auto anna = sessionFor("anna@example.com");
    const auto ben = sessionFor("ben@example.com");
    note("written for anna");
    follow(anna);
    await(streamer->tick());
    scheduler->advance(1);
    note("still anna's, not sent yet");
    follow(ben);
    // Puts ben's new cursor one second after anna's unsent entry. At the same second the entry
    // would go to ben, as a cursor with a count of 0 still lets entries of its own time through.
    scheduler->advance(1);
    await(streamer->tick());
    EXPECT_EQ(uploads().size(), 1u);
    EXPECT_EQ(streamer->cursor()->userID, std::optional<std::string>(ben.userID));
    scheduler->advance(1);
    note("for ben");
    await(streamer->tick());
    ASSERT_EQ(uploads().size(), 2u);
    EXPECT_EQ(uploads()[1].find("anna"), std::string::npos);
    EXPECT_NE(uploads()[1].find("for ben"), std::string::npos);
}

TEST_F(SupportLogStreamerTest, FailuresBackOffAndKeepTheEntries)
{
    const auto anna = sessionFor("anna@example.com");
    note("keep me");
    follow(anna);
    localbackend::LocalFault unavailable;
    unavailable.status = 503;
    backend->fail("POST", "v1/support-log", unavailable);
    std::vector<double> waits;
    for (int i = 0; i < 8; ++i) {
        await(streamer->tick());
        ASSERT_TRUE(streamer->lastFailure());
        waits.push_back(streamer->lastFailure()->wait);
        await(streamer->tick()); // still backing off: no request
        // Advancing by the whole wait leaves exactly 0 s, which no longer holds the next round
        // back. Each round thus makes one request, 8 in all.
        scheduler->advance(streamer->lastFailure()->wait);
    }
    EXPECT_EQ(waits, (std::vector<double> {15, 30, 60, 120, 240, 480, 900, 900}));
    EXPECT_EQ(uploads().size(), 8u);
    int noted = 0;
    for (const auto& text : log->allLines())
        noted += text.find("support log upload failed: ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(noted, 1);

    backend->clearFaults();
    // The loop's last advance used up the final wait, so this pass sends at once.
    await(streamer->tick());
    EXPECT_FALSE(streamer->lastFailure());
    EXPECT_NE(uploads().back().find("keep me"), std::string::npos);
}

TEST_F(SupportLogStreamerTest, ACursorFarAheadIsBroughtBackAndOneCloseAheadStays)
{
    const auto anna = sessionFor("anna@example.com");
    follow(anna);
    // One second past the allowed hour. Nothing was noted in the log, so no upload moves the
    // cursor and its value shows only the correction.
    streamer->setCursor(Cursor {now.unixSeconds() + 3601, 4, anna.userID});
    await(streamer->tick());
    EXPECT_EQ(*streamer->cursor(), (Cursor {now.unixSeconds() - 86400, 0, anna.userID}));
    streamer->setCursor(Cursor {now.unixSeconds() + 3000, 0, anna.userID});
    await(streamer->tick());
    EXPECT_EQ(streamer->cursor()->time, now.unixSeconds() + 3000);
    // A damaged cursor reads as none.
    defaults->write(SupportLogStreamer::cursorKey, "{broken");
    EXPECT_FALSE(streamer->cursor());
}

// A stored cursor the streamer never writes (a negative count, a time that is not finite or no
// time of a log entry) reads as none, so the entries at its time go out once, not again on every
// pass, and a cursor dated 1e308 never puts every entry behind it.
TEST_F(SupportLogStreamerTest, ACursorWithANegativeCountOrATimeNotFiniteReadsAsNone)
{
    const auto anna = sessionFor("anna@example.com");
    note("sent once");
    // Read back from the written line, so the cursors below carry exactly the time batch() will
    // see for this entry.
    const double t = *DiagnosticsExport::time(log->allLines().back());
    const auto written = [&](double time, long long count) { return json::encode(Cursor {time, count, anna.userID}.toJson()); };
    const std::string user = "\"userID\":\"" + anna.userID + "\"";
    // 1e999 is beyond the range of a double, while 1e308 is finite and fails only the limits on a
    // log entry's time.
    for (const std::string& stored : {written(t, -3), written(t, -(1LL << 62)), "{\"time\":1e999,\"count\":0," + user + "}",
                                      "{\"time\":1e308,\"count\":0," + user + "}", "{\"time\":-1e308,\"count\":0," + user + "}"}) {
        defaults->write(SupportLogStreamer::cursorKey, stored);
        EXPECT_FALSE(streamer->cursor()) << stored;
    }
    defaults->write(SupportLogStreamer::cursorKey, written(t, -3));
    follow(anna);
    // Four passes, because a count of -3 taken as it stands would send the entry in each: every
    // send adds 1, giving -2, -1, 0 and then 1, and only from 1 on is the entry skipped.
    for (int pass = 0; pass < 4; ++pass) {
        await(streamer->tick());
        scheduler->advance(1);
    }
    int sent = 0;
    for (const auto& upload : uploads())
        sent += upload.find("sent once") != std::string::npos ? 1 : 0;
    EXPECT_EQ(sent, 1);

    // A cursor dated 1e308 silences nothing written after it.
    defaults->write(SupportLogStreamer::cursorKey, "{\"time\":1e308,\"count\":0," + user + "}");
    scheduler->advance(60);
    note("sent after the far cursor");
    for (int pass = 0; pass < 4; ++pass) {
        await(streamer->tick());
        scheduler->advance(1);
    }
    // Only the new text is counted: the rejected cursor is replaced by one a day back, so the
    // earlier entry goes out a second time along with it.
    int after = 0;
    for (const auto& upload : uploads())
        after += upload.find("sent after the far cursor") != std::string::npos ? 1 : 0;
    EXPECT_EQ(after, 1);
}

// Runs the event loop until `done` holds; a guard of 30 s of wall time ends a test that would hang.
template<typename Predicate>
bool pumpUntil(Predicate done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Asked once more after the loop, so a timeout comes back as false and fails the caller's
    // assertion.
    return done();
}

TEST_F(SupportLogStreamerTest, WhileOnAPassRunsFifteenSecondsAfterTheLastOneEnded)
{
    auto owned = std::make_unique<SupportLogStreamer>(
        *log, defaults, scheduler,
        [client = client](std::string text, VelmoraSession session) -> QCoro::Task<> {
            auto sent = client->sendSupportLog(std::move(text), std::move(session));
            co_await sent;
        },
        true, [](std::function<void()> job) { job(); });
    SupportLogStreamer& streaming = *owned;
    const auto anna = sessionFor("anna@example.com");
    note("first");
    current = anna;
    streaming.follow([this] { return current; }, [this] { return std::optional<std::string>(current->userID); });
    ASSERT_TRUE(SupportLogStreamerInternals::isStreaming(streaming));
    ASSERT_TRUE(pumpUntil([&] { return uploads().size() == 1; }));
    // The clock may move only once the sleep is registered; otherwise its 15 s would start from a
    // later time and the sums below would not hold.
    ASSERT_TRUE(pumpUntil([&] { return scheduler->pendingCount() == 1; })); // the 15 s sleep

    scheduler->advance(1);
    note("second");
    scheduler->advance(13);
    // The clock stands at 14 s of 15. The rounds give a pass that came too early the chance to
    // show itself.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(); // nothing is due yet
    EXPECT_EQ(uploads().size(), 1u);
    scheduler->advance(1);
    ASSERT_TRUE(pumpUntil([&] { return uploads().size() == 2; }));
    EXPECT_NE(uploads()[1].find("second"), std::string::npos);

    // Going to the background asks for one extra pass at once.
    ASSERT_TRUE(pumpUntil([&] { return scheduler->pendingCount() == 1; }));
    scheduler->advance(1);
    note("third");
    // Only 1 s of the sleep has gone and the clock stands still, so a third upload can come only
    // from this call.
    streaming.flush();
    ASSERT_TRUE(pumpUntil([&] { return uploads().size() == 3; }));

    // The loop ends with its streamer; its sleep is let go on the scheduler's next turn.
    owned.reset();
    scheduler->runDue();
    QCoreApplication::processEvents();
}

TEST_F(SupportLogStreamerTest, TestRunsNeverStartTheLoop)
{
    follow(sessionFor("anna@example.com"));
    EXPECT_FALSE(SupportLogStreamerInternals::isStreaming(*streamer));
    // Without a loop this only raises the flush counter.
    streamer->flush();
    EXPECT_EQ(uploads().size(), 0u);
}

} // namespace
} // namespace tarvik
