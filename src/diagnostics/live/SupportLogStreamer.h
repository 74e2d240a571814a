#pragma once

#include "account/VelmoraSession.h"
#include "diagnostics/SupportLog.h"
#include "foundation/JsonFwd.h"
#include "foundation/KeyValueStore.h"
#include "foundation/Scheduler.h"
#include "foundation/qt/BackgroundWork.h"
#include "foundation/qt/TaskHandle.h"

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Copies the support log to the account backend while a rider's account is open: every 15 s
// (after the previous pass ends) the entries newer than the stored cursor are redacted, packed
// into one text batch of at most 256 KiB and posted under the signed-in session. The cursor
// remembers how far the log went and for which account, so a restart neither resends nor skips,
// and entries written under one account never go to another. Failed uploads back off from 15 s to
// 900 s and keep the entries for later. Main thread only; the batch is built off it.
class SupportLogStreamer {
    friend struct SupportLogStreamerInternals;

public:
    using SessionSource = std::function<std::optional<VelmoraSession>()>;
    using OwnerSource = std::function<std::optional<std::string>()>;
    using Send = std::function<QCoro::Task<>(std::string text, VelmoraSession session)>;

    static constexpr const char* cursorKey = "support_log_cursor_v1";
    static constexpr std::size_t batchLimit = 262144;
    static constexpr double passSeconds = 15;
    static constexpr double longestWait = 900;

    // How far the log has been sent: the newest sent entry's time (seconds since 1970), how many
    // entries of exactly that time went, and the account it belongs to.
    struct Cursor {
        double time = 0;
        long long count = 0;
        std::optional<std::string> userID;

        Json toJson() const;
        static Cursor fromJson(const Json& json);
        bool operator==(const Cursor&) const = default;
    };
    struct Batch {
        std::string text;
        Cursor cursor;
        bool operator==(const Batch&) const = default;
    };
    struct Failure {
        VelmoraSession session;
        Date retryAt;
        double wait = 0;
    };

    // `streams` false keeps the loop from ever starting (test and review runs).
    SupportLogStreamer(SupportLog& log, std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<Scheduler> scheduler,
                       Send send, bool streams, BackgroundRunner runner = threadPoolRunner());
    ~SupportLogStreamer();
    SupportLogStreamer(const SupportLogStreamer&) = delete;
    SupportLogStreamer& operator=(const SupportLogStreamer&) = delete;

    // The process's streamer: the shared log, the standard settings, the live backend client.
    static SupportLogStreamer& shared();
    // Puts `streamer` in the place of the process's one (a test's, over its own backend and
    // time); null gives the process's own back. The caller keeps it alive while it is in place.
    static void setShared(SupportLogStreamer* streamer);

    // Streams for whichever session `session` gives, on behalf of the account `owner` gives;
    // starts the loop the first time in a normal run.
    void follow(SessionSource session, OwnerSource owner);
    // One extra pass, not awaited, when the loop runs.
    void flush();
    // One pass.
    QCoro::Task<> tick();
    // Ties the cursor to the owner account (moving it to `now`, or a day back for the signed-in
    // owner's first cursor).
    void claim(Date now);

    std::optional<Cursor> cursor() const;
    void setCursor(const std::optional<Cursor>& value);
    const std::optional<Failure>& lastFailure() const { return failure; }

    // The next batch after `after` from the log's lines at `now`, at most `limit` bytes.
    static std::optional<Batch> batch(const std::vector<std::string>& lines, const std::optional<Cursor>& after, Date now,
                                      std::size_t limit);

    SessionSource session = [] { return std::optional<VelmoraSession>(); };
    OwnerSource owner = [] { return std::optional<std::string>(); };
    // How often a flush was asked for (whether or not a loop ran).
    int flushes = 0;

private:
    SupportLog& log;
    std::shared_ptr<KeyValueStore> defaults;
    std::shared_ptr<Scheduler> scheduler;
    Send send;
    bool streams;
    BackgroundRunner runner;
    std::optional<TaskHandle<>> loop;
    bool sending = false;
    std::optional<Failure> failure;
    std::optional<SupportLog::Stamp> idle;
};

} // namespace tarvik
