#pragma once

#include <optional>
#include <string>

namespace tarvik {

// Who sends feedback: an e-mail address (never empty) and an optional name (never empty).
struct FeedbackSender {
    std::string email;
    std::optional<std::string> name;

    // Both trimmed; no sender without an e-mail address.
    static std::optional<FeedbackSender> make(const std::optional<std::string>& email, const std::optional<std::string>& name);

    // The open rider's sender: the session's e-mail, else the rider row's when it is signed in;
    // the full name of the rider details, else the row's name.
    struct RiderRow {
        std::string email;
        std::optional<std::string> name;
        bool signedIn = false;
    };
    static std::optional<FeedbackSender> ofRider(const std::optional<std::string>& sessionEmail, const std::string& firstName,
                                                 const std::string& lastName, const std::optional<RiderRow>& rider);

    bool operator==(const FeedbackSender&) const = default;
};

} // namespace tarvik
