/*
 * Runs upload passes over the support log, one at a time. follow() supplies the session and owner
 * sources and starts a loop that awaits tick() and then sleeps; flush() starts an extra tick()
 * beside it. A pass ties the stored cursor to the account through claim(), has batch() pick and
 * redact what lies past that cursor, and moves the cursor only after the upload succeeded. Three
 * fields link the passes: `sending` keeps them from overlapping, `failure` holds the wait after a
 * failed upload, and `idle` marks the log state that had nothing left to send.
 */
#include "diagnostics/live/SupportLogStreamer.h"

#include "account/client/VelmoraClient.h"
#include "foundation/FailureNote.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "diagnostics/DiagnosticsExport.h"
#include "diagnostics/DiagnosticsRedactor.h"
#include "diagnostics/ReviewFlags.h"
#include "diagnostics/RunEnvironment.h"
#include "foundation/Error.h"
#include "foundation/JsonError.h"
#include "foundation/Sleep.h"
#include "foundation/Utf8.h"
#include "foundation/qt/LiveScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tarvik {

namespace {

// A test's streamer in the place of the process's own; none in the app.
SupportLogStreamer* standIn = nullptr;

// The token counts too: a renewed token for the same user is another session, which ends the old
// one's back-off and drops a batch built under it.
bool sameSession(const VelmoraSession& a, const VelmoraSession& b)
{
    return a.token == b.token && a.userID == b.userID && a.email == b.email;
}

// The first `bytes` bytes of `text` as text again; a character cut at the end becomes U+FFFD.
std::string cutUtf8(const std::string& text, std::size_t bytes)
{
    std::string head = text.substr(0, bytes);
    std::size_t start = head.size();
    while (start > 0 && (static_cast<unsigned char>(head[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return head;
    const auto lead = static_cast<unsigned char>(head[start - 1]);
    const std::size_t width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3
                                             : lead >= 0xC0   ? 2
                                                              : 1;
    // Too few bytes for the lead byte means the cut fell inside the character. Its bytes make way
    // for the 3 of U+FFFD, so the result can exceed `bytes` by up to 2: a lone first byte of a
    // two-byte character takes 1 out and puts 3 in.
    if (width > 1 && head.size() - (start - 1) < width) {
        head.resize(start - 1);
        head += "\xEF\xBF\xBD";
    }
    return head;
}

} // namespace

Json SupportLogStreamer::Cursor::toJson() const
{
    Json j = Json::object();
    j["time"] = time;
    j["count"] = count;
    json::put(j, "userID", userID);
    return j;
}

SupportLogStreamer::Cursor SupportLogStreamer::Cursor::fromJson(const Json& j)
{
    Cursor cursor {json::get<double>(j, "time"), json::get<long long>(j, "count"), json::getOptional<std::string>(j, "userID")};
    // The streamer never writes these: with a negative count the entries at the cursor's time
    // would go out again on every pass, and a time that is not finite orders nothing.
    if (!std::isfinite(cursor.time))
        throw JsonError("the cursor's time is not finite", "time");
    // Nor a time no clock of this app reads (before 1970, after 2286): such a cursor would put
    // every entry behind it for good.
    if (cursor.time < 0 || cursor.time > 1e10)
        throw JsonError("the cursor's time is no time of a log entry", "time");
    if (cursor.count < 0)
        throw JsonError("the cursor's count is negative", "count");
    cursor.time += 0.0; // a negative zero reads back as zero: the cursor writes itself the same
    return cursor;
}

SupportLogStreamer::SupportLogStreamer(SupportLog& log, std::shared_ptr<KeyValueStore> defaults,
                                       std::shared_ptr<Scheduler> scheduler, Send send, bool streams, BackgroundRunner runner)
    : log(log), defaults(std::move(defaults)), scheduler(std::move(scheduler)), send(std::move(send)), streams(streams),
      runner(std::move(runner))
{
}

SupportLogStreamer::~SupportLogStreamer()
{
    if (loop)
        loop->cancel();
}

void SupportLogStreamer::setShared(SupportLogStreamer* streamer)
{
    standIn = streamer;
}

SupportLogStreamer& SupportLogStreamer::shared()
{
    if (standIn)
        return *standIn;
    static SupportLogStreamer streamer(
        SupportLog::shared(), UserDefaultsKeyValueStore::standard(), std::make_shared<LiveScheduler>(),
        [client = VelmoraClient::live()](std::string text, VelmoraSession session) -> QCoro::Task<> {
            auto sent = client->sendSupportLog(std::move(text), std::move(session));
            co_await sent;
        },
        !RunEnvironment::isTest() && !ReviewFlags::current().isReviewRun());
    return streamer;
}

void SupportLogStreamer::follow(SessionSource sessionSource, OwnerSource ownerSource)
{
    session = std::move(sessionSource);
    owner = std::move(ownerSource);
    if (loop || !streams)
        return;
    loop = TaskHandle<>::start([this](CancelToken token) -> QCoro::Task<> {
        while (!token.isCancelled()) {
            co_await tick();
            const bool slept = co_await sleepFor(*scheduler, passSeconds, token);
            (void)slept; // a cut-short sleep ends the loop through the token check
        }
    });
}

void SupportLogStreamer::flush()
{
    ++flushes;
    if (!loop)
        return;
    // If a pass is already under way, this tick() returns at its first check, and entries that
    // pass did not read wait for the next one.
    TaskHandle<>::start([this]() -> QCoro::Task<> { co_await tick(); });
}

std::optional<SupportLogStreamer::Cursor> SupportLogStreamer::cursor() const
{
    try {
        const auto stored = defaults->read(cursorKey);
        if (!stored || stored->empty())
            return std::nullopt;
        return Cursor::fromJson(json::decode(*stored));
    } catch (const std::exception&) {
        return std::nullopt; // noting: damaged: as if none
    }
}

void SupportLogStreamer::setCursor(const std::optional<Cursor>& value)
{
    try {
        if (!value) {
            defaults->remove(cursorKey);
            return;
        }
        const std::string text = json::encode(value->toJson());
        if (text.empty())
            defaults->remove(cursorKey);
        else
            defaults->write(cursorKey, text);
    } catch (const std::exception&) {
        // noting: the cursor is best effort: the next pass sends from where the stored one stands.
    }
}

void SupportLogStreamer::claim(Date now)
{
    const auto ownerID = owner();
    if (!ownerID)
        return;
    const auto stored = cursor();
    if (stored && stored->userID == ownerID)
        return;
    // The last day is offered only when no cursor is stored and the signed-in user is the owner.
    // After another account's cursor the older entries may be that account's, so the new one
    // starts at `now`.
    double lookBack = 0;
    if (!stored) {
        const auto current = session();
        if (current && current->userID == *ownerID)
            lookBack = 86400;
    }
    setCursor(Cursor {now.unixSeconds() - lookBack, 0, ownerID});
    // The moved cursor can make entries of an unchanged log due, so the idle mark no longer holds.
    idle.reset();
}

QCoro::Task<> SupportLogStreamer::tick()
{
    // No await lies between this check and `sending = true` below, so on the main thread two
    // passes cannot both get through.
    if (sending)
        co_return;
    const Date now = scheduler->now();
    claim(now);
    const auto current = session();
    if (!current)
        co_return;
    if (failure && !sameSession(failure->session, *current))
        failure.reset();
    if (failure) {
        // More time left than the wait itself means the clock was set back, and the pass goes
        // ahead. With a wait of 15 and retryAt at 1000, a clock at 990 holds the pass back (10
        // left), one at 400 does not (600 left).
        const double remaining = failure->retryAt.secondsSince(now);
        if (remaining > 0 && remaining <= failure->wait)
            co_return;
    }
    const double t = now.unixSeconds();
    if (const auto stored = cursor(); stored && stored->userID != std::optional<std::string>(current->userID)) {
        // Nothing written before this moment goes to this account.
        setCursor(Cursor {t, 0, current->userID});
    } else if (stored && stored->time > t + 3600) {
        // The hour matches batch(), which takes entries up to 3600 s ahead. A cursor further ahead
        // would hold back new entries until the clock caught up with it.
        setCursor(Cursor {t - 86400, 0, stored->userID});
        idle.reset();
    }
    // Taken before the lines are read, so that an entry added during the build is not covered by
    // the idle mark set from this stamp.
    const auto stamp = log.stamp();
    if (stamp && idle && *stamp == *idle)
        co_return;

    sending = true;
    const auto taken = cursor();
    SupportLog* source = &log;
    auto building = inBackground(runner, [source, taken, now] { return batch(source->allLines(), taken, now, batchLimit); });
    std::optional<Batch> next;
    try {
        next = co_await building;
    } catch (const std::exception&) {
        FailureNote::caught("gather support log lines");
        // Each exit from here on has to clear the flag, or later passes would all stop at the
        // first check.
        sending = false;
        co_return;
    }
    if (!next) {
        idle = stamp;
        sending = false;
        co_return;
    }
    // The user may have signed out or switched during the build. The batch is then dropped and the
    // cursor stays where it was.
    const auto again = session();
    if (!again || !sameSession(*again, *current)) {
        sending = false;
        co_return;
    }
    try {
        auto sent = send(next->text, *current);
        co_await sent;
        setCursor(Cursor {next->cursor.time, next->cursor.count, current->userID});
        failure.reset();
    } catch (const std::exception& error) {
        // Only the first failure in a row is noted: the note is itself a log entry waiting for
        // upload, and a long outage would pile them up.
        if (!failure)
            log.note(SupportLog::Area::app, "support log upload failed: " + describe(error));
        // Doubles from 15 through 30, 60, 120, 240 and 480; the next, 960, is capped at 900.
        const double wait = failure ? std::min(failure->wait * 2, longestWait) : passSeconds;
        failure = Failure {*current, scheduler->now().addingSeconds(wait), wait};
    }
    sending = false;
}

std::optional<SupportLogStreamer::Batch> SupportLogStreamer::batch(const std::vector<std::string>& lines,
                                                                   const std::optional<Cursor>& after, Date now,
                                                                   std::size_t limit)
{
    const double t = now.unixSeconds();
    const double lookBack = after ? 604800 : 86400;

    struct Entry {
        double time;
        std::vector<const std::string*> lines;
    };
    std::vector<Entry> entries;
    for (const auto& line : lines) {
        // A line with a timestamp opens an entry, and the lines without one that follow belong to
        // it. Those before the first timestamp are dropped.
        if (const auto time = DiagnosticsExport::time(line))
            entries.push_back({*time, {&line}});
        else if (!entries.empty())
            entries.back().lines.push_back(&line);
    }

    std::string text;
    std::vector<double> taken;
    long long seenAtCursor = 0;
    for (const auto& entry : entries) {
        if (entry.time < t - lookBack || entry.time > t + 3600)
            continue;
        if (after) {
            if (entry.time < after->time)
                continue;
            if (entry.time == after->time) {
                // Entries can share a timestamp, so the time alone does not tell which ones went.
                // With a count of 2 and three entries at that time, the first two in log order are
                // skipped and the third is taken.
                ++seenAtCursor;
                if (seenAtCursor <= after->count)
                    continue;
            }
        }
        std::string redacted;
        for (std::size_t i = 0; i < entry.lines.size(); ++i) {
            if (i > 0)
                redacted += '\n';
            redacted += DiagnosticsRedactor::redact(*entry.lines[i]);
        }
        const std::size_t cost = redacted.size() + (text.empty() ? 0 : 1);
        // An entry that does not fit behind others stays whole for the next batch. One too large
        // for an empty batch is cut at limit - 2, which leaves room for the 2 bytes cutUtf8() may
        // add.
        if (limit < text.size() + cost) {
            if (!text.empty())
                break;
            // An entry larger than a batch goes as its head; the rest is never sent.
            redacted = cutUtf8(redacted, limit >= 2 ? limit - 2 : 0);
        }
        if (!text.empty())
            text += '\n';
        text += redacted;
        taken.push_back(entry.time);
    }
    if (taken.empty())
        return std::nullopt;
    // The largest time, not the last: the lines need not be in time order, and a smaller one would
    // make the newest entry due again.
    const double newest = *std::max_element(taken.begin(), taken.end());
    long long count = std::count(taken.begin(), taken.end(), newest);
    // The old cursor already counted entries of this time: 2 from before and 1 taken now make 3.
    if (after && after->time == newest)
        count += after->count;
    return Batch {text, Cursor {newest, count, std::nullopt}};
}

} // namespace tarvik
