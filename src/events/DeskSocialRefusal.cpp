/*
 * Turns a refusing reply into an exception that carries a message for the rider. The check filters
 * by status, then by body, and throws; the constructor asks `text` for the message. A reply that
 * fails a filter returns quietly, so the caller must still judge its status.
 */
#include "events/DeskSocialRefusal.h"

#include "foundation/Json.h"
#include "foundation/StringTable.h"

#include <utility>

namespace tarvik {

// The base class is initialised first, so `text` reads the code before it is moved into the
// member.
DeskSocialRefusal::DeskSocialRefusal(std::int64_t status, std::string code)
    : std::runtime_error(text(code)), status(status), code(std::move(code))
{
}

std::string DeskSocialRefusal::text(const std::string& code)
{
    if (code == "full")
        return StringTable::lookup("That ride is full.");
    if (code == "owner_cannot_leave")
        return StringTable::lookup("Make someone else the owner before you leave.");
    if (code == "forbidden")
        return StringTable::lookup("Only the club's admins can do that.");
    if (code == "not_found")
        return StringTable::lookup("That club or ride is gone.");
    if (code == "started")
        return StringTable::lookup("This ride has started.");
    if (code == "too_many_attempts")
        return StringTable::lookup("Too many tries. Try again later.");
    // Codes match exactly, case included, so "FULL" ends here.
    return StringTable::lookup("tarvik couldn't do that. Try again.");
}

void DeskSocialRefusal::check(int status, std::string_view body)
{
    if (status != 400 && status != 403 && status != 404 && status != 409 && status != 429)
        return;
    std::string error;
    try {
        const Json reply = json::decode(body);
        if (!reply.is_object() || !reply.contains("error") || !reply["error"].is_string())
            return;
        error = reply["error"].get<std::string>();
    } catch (const std::exception&) {
        return; // fallback: no JSON: the common status check speaks
    }
    if (error == "invite_required")
        return;
    // Thrown outside the try, whose catch of std::exception would otherwise swallow the refusal
    // too.
    throw DeskSocialRefusal(status, std::move(error));
}

} // namespace tarvik
