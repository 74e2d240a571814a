#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// The processing state of one uploaded activity ("ready", "processing", "failed", ...).
struct VelmoraActivityStatus {
    std::string id;
    std::string status;
    std::optional<std::string> failureReason;

    static VelmoraActivityStatus fromJson(const Json& j);
};

} // namespace tarvik
