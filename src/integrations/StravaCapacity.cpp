/*
 * Keeps a single timestamp as text under one key: markFull() writes it, isFull() parses it back
 * and compares its age with the hold, and clear() removes it.
 */
#include "integrations/StravaCapacity.h"

#include "foundation/Bundle.h"
#include "foundation/FailureNote.h"

#include <charconv>
#include <optional>

namespace tarvik {

std::string StravaCapacity::uploadPage()
{
    return Bundle::main().string("StravaUploadPageURL").value_or("https://www.strava.com/upload/select");
}

bool StravaCapacity::isFull(KeyValueStore* defaults, Date now)
{
    if (!defaults)
        return false;
    std::optional<std::string> text;
    try {
        text = defaults->read(key);
    } catch (...) {
        // A failed read is noted and answered with not full, while the two writers let their
        // failures through.
        FailureNote::caughtOnce("read Strava capacity");
        return false;
    }
    if (!text)
        return false;
    double at = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), at);
    // The whole text must be the number, so "12x" is refused.
    if (ec != std::errc {} || end != text->data() + text->size())
        return false;
    return now.secondsSinceReferenceDate() - at < holdSeconds;
}

void StravaCapacity::markFull(KeyValueStore& defaults, Date now)
{
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, now.secondsSinceReferenceDate()).ptr;
    defaults.write(key, std::string(buffer, end));
}

void StravaCapacity::clear(KeyValueStore& defaults)
{
    defaults.remove(key);
}

} // namespace tarvik
