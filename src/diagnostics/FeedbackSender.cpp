/*
 * Makes a sender from whatever the session, the rider details and the rider row offer. ofRider()
 * chooses the sources, and make() cleans both values and decides whether there is a sender at all.
 */
#include "diagnostics/FeedbackSender.h"

#include <string_view>

namespace tarvik {

namespace {

std::string trimmed(std::string_view text, std::string_view blanks)
{
    const auto first = text.find_first_not_of(blanks);
    // Nothing but blanks; this must be ruled out before the subtraction below.
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

constexpr std::string_view whiteAndBreaks = " \t\n\r\v\f";

} // namespace

std::optional<FeedbackSender> FeedbackSender::make(const std::optional<std::string>& email, const std::optional<std::string>& name)
{
    if (!email)
        return std::nullopt;
    std::string address = trimmed(*email, whiteAndBreaks);
    if (address.empty())
        return std::nullopt;
    std::optional<std::string> who;
    // A blank name becomes no name, and the sender is still made.
    if (name) {
        std::string value = trimmed(*name, whiteAndBreaks);
        if (!value.empty())
            who = std::move(value);
    }
    return FeedbackSender {std::move(address), std::move(who)};
}

std::optional<FeedbackSender> FeedbackSender::ofRider(const std::optional<std::string>& sessionEmail, const std::string& firstName,
                                                      const std::string& lastName, const std::optional<RiderRow>& rider)
{
    // Trimming removes the joining space when one part is missing: "" and "Lee" give "Lee", two
    // empty parts give "".
    const std::string fullName = trimmed(firstName + " " + lastName, " ");
    std::optional<std::string> email = sessionEmail;
    // The row's address is used only while the row is signed in; its name below needs no such
    // condition.
    if (!email && rider && rider->signedIn)
        email = rider->email;
    std::optional<std::string> name = fullName.empty() ? (rider ? rider->name : std::nullopt) : std::optional(fullName);
    return make(email, name);
}

} // namespace tarvik
