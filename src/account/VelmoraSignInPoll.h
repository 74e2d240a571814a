#pragma once

#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik {

// The backend's handle of a pending e-mail sign-in link: its id and the seconds between polls.
struct VelmoraSignInPoll {
    std::string id;
    double interval = 0;

    bool operator==(const VelmoraSignInPoll&) const = default;
    Json toJson() const;
    static VelmoraSignInPoll fromJson(const Json& j);
};

} // namespace tarvik
