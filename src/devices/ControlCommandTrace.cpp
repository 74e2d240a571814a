/*
 * Turns trainer control commands and their outcomes into log lines with round-trip times. `sent`
 * records one command and its time; `answered` uses up both, while `timedOut` uses up only the
 * time, so neither logs anything without a preceding `sent`. Accepted grade commands go through
 * `roll` into a running summary instead of a line each. Other outcomes flush that summary first,
 * which keeps the log in order. The state has no locking, so calls must not overlap across
 * threads.
 */
#include "devices/ControlCommandTrace.h"

#include "foundation/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// Both values must match the grade cases in `describe`, whose detail text becomes the `last` value
// of the summary.
constexpr std::uint8_t ftmsSimulationOpcode = 0x11;
constexpr std::uint8_t fecTrackResistancePage = 51;

std::string hex(unsigned value)
{
    char buffer[8];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, end);
}

std::string decimal(long long value)
{
    // The longest value, 19 digits and a sign, fits. `to_chars` writes no terminator, so the
    // string is built from the pointer range.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Reads low byte first: C8 00 gives 200. There is no bounds check; callers must make sure that `at
// + 1` is inside the span.
unsigned u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

long long roundedMilliseconds(double seconds)
{
    const double ms = std::round(seconds * 1000.0);
    // Converting a non-finite or out-of-range double to an integer is undefined, so the former
    // becomes 0 and the clamp below bounds the rest.
    if (!std::isfinite(ms))
        return 0;
    return static_cast<long long>(std::clamp(ms, -9.0e15, 9.0e15));
}

std::uint8_t rollupCommand(ControlCommandTrace::Link link)
{
    return link == ControlCommandTrace::Link::ftms ? ftmsSimulationOpcode : fecTrackResistancePage;
}

std::string_view rollupLabel(ControlCommandTrace::Link link)
{
    return link == ControlCommandTrace::Link::ftms ? "sim_grade" : "track_resistance";
}

} // namespace

std::string_view toString(ControlCommandTrace::Link link)
{
    return link == ControlCommandTrace::Link::ftms ? "ftms" : "fec";
}

ControlCommandTrace::ControlCommandTrace(Link link, Now now, Writer write)
    : link(link), now(std::move(now)), write(std::move(write))
{
}

ControlCommandTrace::ControlCommandTrace(Link link, const Clock& clock, Writer write)
    : ControlCommandTrace(
          link, [&clock] { return clock.now(); }, std::move(write))
{
}

// A second call before an answer replaces the first command, which then never gets a line.
void ControlCommandTrace::sent(std::span<const std::uint8_t> bytes)
{
    command = Data(bytes.begin(), bytes.end());
    sentAt = now();
}

void ControlCommandTrace::answered(bool ok, std::string_view result)
{
    if (!command || !sentAt)
        return;
    // A clock that stepped back would give a negative round trip; it is raised to zero so that it
    // cannot lower the summary's total.
    const long long milliseconds = std::max(0LL, roundedMilliseconds(now().secondsSince(*sentAt)));
    const Data bytes = std::move(*command);
    // Moving the bytes out leaves the optional engaged, so it needs an explicit reset; otherwise
    // the command would still look recorded.
    command.reset();
    sentAt.reset();

    const Description description = describe(bytes, link);
    // Only accepted grades are folded. A refused one falls through and gets its own line, after
    // the summary of those before it.
    if (ok && !bytes.empty() && bytes.front() == rollupCommand(link)) {
        roll(description.detail, milliseconds);
        return;
    }
    flush();
    std::string line(toString(link));
    line += ' ';
    line += description.text;
    line += ' ';
    line += result;
    line += ' ';
    line += decimal(milliseconds);
    line += "ms";
    write(line);
}

void ControlCommandTrace::timedOut()
{
    if (!command || !sentAt)
        return;
    // Not raised to zero: a clock that stepped back shows here as a negative time.
    const long long milliseconds = roundedMilliseconds(now().secondsSince(*sentAt));
    flush();
    std::string line(toString(link));
    line += ' ';
    line += describe(*command, link).text;
    line += " timeout ";
    line += decimal(milliseconds);
    line += "ms";
    write(line);
    sentAt.reset();
}

void ControlCommandTrace::flush()
{
    if (!rollup)
        return;
    const Rollup summary = std::move(*rollup);
    rollup.reset();
    // Integer division drops the fraction: 2851 ms over 61 commands is reported as 46.
    const long long average = summary.total / std::max(1, summary.count);
    std::string line(toString(link));
    line += ' ';
    line += rollupLabel(link);
    line += " x";
    line += decimal(summary.count);
    line += " ok avg=";
    line += decimal(average);
    line += "ms max=";
    line += decimal(summary.longest);
    line += "ms last=";
    line += summary.last;
    write(line);
}

void ControlCommandTrace::roll(const std::string& label, long long milliseconds)
{
    // The minute starts at the first acknowledgement, not at its send time.
    if (!rollup)
        rollup = Rollup {now(), 0, 0, 0, label};
    rollup->count += 1;
    rollup->total += milliseconds;
    rollup->longest = std::max(rollup->longest, milliseconds);
    rollup->last = label;
    // The age is checked only when a grade is acknowledged. No timer runs, so if grades stop, the
    // summary waits for another outcome or an outside call to `flush`.
    if (now().secondsSince(rollup->start) >= 60.0)
        flush();
}

ControlCommandTrace::Description ControlCommandTrace::describe(std::span<const std::uint8_t> command, Link link)
{
    // An empty command is read as opcode 0, which gives `request_control` on FTMS and `op_0x0` on
    // FE-C.
    const std::uint8_t first = command.empty() ? 0 : command.front();
    std::string label;
    std::string detail;
    if (link == Link::ftms) {
        switch (first) {
        case 0x00: label = "request_control"; break;
        case 0x01: label = "reset"; break;
        case 0x05:
            label = "target_power";
            detail = decimal(command.size() >= 3 ? u16(command, 1) : 0) + "W";
            break;
        case 0x07: label = "start_resume"; break;
        case 0x08: label = !command.empty() && command.back() == 0x02 ? "pause" : "stop"; break;
        case 0x11: {
            label = "sim_grade";
            // The cast to a signed 16-bit value restores negative grades: 38 FF reads as 0xFF38,
            // becomes -200 and prints as -2.00%.
            const double grade = command.size() >= 5 ? static_cast<std::int16_t>(u16(command, 3)) / 100.0 : 0.0;
            detail = formatText("%.2f%%", grade);
            break;
        }
        default: label = "op_0x" + hex(first); break;
        }
    } else {
        switch (first) {
        case 48: {
            label = "basic_resistance";
            const double percent = command.empty() ? 0.0 : command.back() / 2.0;
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, percent);
            detail.assign(buffer, end);
            // `to_chars` gives the shortest form, so 50 half-percent steps print as `25`; the
            // suffix makes that `25.0`, in line with `25.5`.
            if (detail.find('.') == std::string::npos)
                detail += ".0";
            detail += "%";
            break;
        }
        case 49:
            label = "target_power";
            // The field counts quarter watts: 20 03 reads as 800, which is 200 W.
            detail = decimal(command.size() >= 8 ? u16(command, 6) / 4 : 0) + "W";
            break;
        case 50: label = "wind_resistance"; break;
        case 51: {
            label = "track_resistance";
            // The raw value is offset by 20000 so that it stays unsigned: 14 50 reads as 20500,
            // which is 5.00%. A page too short for the field counts as raw 0, hence -200.
            const double grade = command.size() >= 7 ? (static_cast<int>(u16(command, 5)) - 20000) / 100.0 : -200.0;
            detail = formatText("%.2f%%", grade);
            break;
        }
        case 55: label = "user_configuration"; break;
        case 70:
            label = "request_page";
            if (command.size() >= 7)
                detail = decimal(command[6]);
            break;
        default: label = "op_0x" + hex(first); break;
        }
    }
    // A lone opcode byte gets the bare label, although a default detail such as `0W` was already
    // made for it.
    if (command.size() >= 2 && !detail.empty())
        return {label + " " + detail, detail};
    return {label, {}};
}

std::string ControlCommandTrace::ftmsResult(std::uint8_t result)
{
    switch (result) {
    case 1: return "ok";
    case 2: return "refused result=not_supported";
    case 3: return "refused result=invalid_parameter";
    case 4: return "failed result=operation_failed";
    case 5: return "refused result=control_not_permitted";
    default: return "failed result=0x" + hex(result);
    }
}

} // namespace tarvik
