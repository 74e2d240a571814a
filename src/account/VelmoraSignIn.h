#pragma once

#include "account/VelmoraSession.h"

#include <optional>

namespace tarvik {

// What the sign-in polls answer.
struct VelmoraSignIn {
    struct PollResult {
        enum class Kind { pending, expired, signedIn };
        Kind kind = Kind::pending;
        std::optional<VelmoraSession> session; // with signedIn: confirmed with the backend

        static PollResult pending() { return {Kind::pending, std::nullopt}; }
        static PollResult expired() { return {Kind::expired, std::nullopt}; }
        static PollResult signedIn(VelmoraSession session) { return {Kind::signedIn, std::move(session)}; }
        bool operator==(const PollResult&) const = default;
    };
};

} // namespace tarvik
