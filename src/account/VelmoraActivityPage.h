#pragma once

#include "account/VelmoraActivity.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One page of the account's activities; `nextCursor` is absent on the last page.
struct VelmoraActivityPage {
    std::vector<VelmoraActivity> items;
    std::optional<std::string> nextCursor;

    static VelmoraActivityPage fromJson(const Json& j);
};

} // namespace tarvik
