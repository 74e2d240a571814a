/*
 * Decodes the body of a refusal, in which only "error" is required.
 */
#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string>

namespace tarvik {

// The JSON body of a refusal reply.
struct VelmoraRefusal {
    std::string error;
    std::optional<std::string> code;
    std::optional<std::string> email;
    std::optional<bool> waitlisted;

    static VelmoraRefusal fromJson(const Json& j)
    {
        // The values fill the fields by position; code and email share a type, so swapping them
        // would still compile.
        return {json::get<std::string>(j, "error"), json::getOptional<std::string>(j, "code"),
                json::getOptional<std::string>(j, "email"), json::getOptional<bool>(j, "waitlisted")};
    }
};

} // namespace tarvik
