#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik {

// One entry of "rejected.json": an archive that failed, so it is not fetched again for a while.
struct UpdateRejection {
    std::string sha256;
    // The update client's short name of what failed.
    std::string problem;
    Date rejectedAt;

    Json toJson() const;
    static UpdateRejection fromJson(const Json& json);

    friend bool operator==(const UpdateRejection&, const UpdateRejection&) = default;
};

} // namespace tarvik
