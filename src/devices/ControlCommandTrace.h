#pragma once

#include "foundation/Clock.h"
#include "foundation/Data.h"
#include "foundation/Date.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// One support-log line per trainer control command that is answered, refused or times out, with
// its round trip; acknowledged grade commands (about one a second during a ride) are folded into
// a summary line at most once a minute. Owned by the control value it traces; never talks to
// the trainer.
class ControlCommandTrace {
public:
    enum class Link { ftms, fec };

    using Now = std::function<Date()>;
    using Writer = std::function<void(const std::string& line)>;

    struct Rollup {
        Date start;
        int count = 0;
        long long total = 0;   // milliseconds
        long long longest = 0; // milliseconds
        std::string last;

        bool operator==(const Rollup&) const = default;
    };

    struct Description {
        std::string text;
        std::string detail;
    };

    // `write` receives finished lines; the app hands them to the support log area "trainer".
    ControlCommandTrace(Link link, Now now, Writer write);
    // `clock` must outlive the trace.
    ControlCommandTrace(Link link, const Clock& clock, Writer write);

    Link link;
    Now now;
    Writer write;
    std::optional<Data> command; // the command last sent
    std::optional<Date> sentAt;  // when it was sent
    std::optional<Rollup> rollup;

    // Records `bytes` as the command just sent, at now().
    void sent(std::span<const std::uint8_t> bytes);

    // The trainer answered the recorded command; `result` is a short text ("ok", "ack", ...).
    void answered(bool ok, std::string_view result);
    // No answer came in time. The command stays recorded without a send time, so a late answer
    // is not logged.
    void timedOut();
    // Writes and clears the summary of grade commands.
    void flush();

    static Description describe(std::span<const std::uint8_t> command, Link link);
    // The text for an FTMS control point result code.
    static std::string ftmsResult(std::uint8_t result);

private:
    void roll(const std::string& label, long long milliseconds);
};

std::string_view toString(ControlCommandTrace::Link link);

} // namespace tarvik
