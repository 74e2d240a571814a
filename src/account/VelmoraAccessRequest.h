#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string>

namespace tarvik {

// The backend's answer to an access request ("approved" or another word).
struct VelmoraAccessRequest {
    std::string status;
    std::optional<std::string> email;

    bool operator==(const VelmoraAccessRequest&) const = default;
    static VelmoraAccessRequest fromJson(const Json& j)
    {
        return {json::get<std::string>(j, "status"), json::getOptional<std::string>(j, "email")};
    }
};

} // namespace tarvik
