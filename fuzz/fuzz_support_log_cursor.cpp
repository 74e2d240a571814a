// Fuzz target: the support log's cursor as the settings keep it, and the next batch it cuts from
// the log's lines. A cursor that reads writes itself back the same; a batch is never larger than
// its limit, and its cursor never goes back before the one it started after.
#include "FuzzInput.h"
#include "RecordRoundTrip.h"
#include "diagnostics/DiagnosticsExport.h"
#include "diagnostics/live/SupportLogStreamer.h"
#include "foundation/Json.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    fuzz::FuzzInput input(data, size);
    const std::size_t limit = 1 + std::size_t(input.byte()) * 16;
    const std::string cursorText(fuzz::FuzzInput::text(input.take(input.byte())));
    fuzz::roundTrip<SupportLogStreamer::Cursor>(cursorText);
    std::optional<SupportLogStreamer::Cursor> after;
    try {
        after = SupportLogStreamer::Cursor::fromJson(json::decode(cursorText));
    } catch (const Error&) {
        after.reset(); // damaged: read as none, as the streamer does
    }

    std::vector<std::string> lines;
    const std::string_view rest = fuzz::FuzzInput::text(input.rest());
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = std::min(rest.find('\n', start), rest.size());
        lines.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    // The log's own time, so its lines fall inside the batch's window.
    double now = 1700000000;
    for (const auto& line : lines) {
        if (const auto time = DiagnosticsExport::time(line)) {
            now = *time;
            break;
        }
    }
    const auto batch = SupportLogStreamer::batch(lines, after, Date::fromUnix(now), limit);
    if (!batch)
        return 0;
    if (batch->text.size() > limit)
        fuzz::fail("a batch is larger than its limit");
    if (batch->cursor.count < 1)
        fuzz::fail("a batch's cursor counts no entry");
    if (after && batch->cursor.time < after->time)
        fuzz::fail("a batch's cursor goes back before the one it started after");
    return 0;
}
