#pragma once

// The JSON value type by name only, for headers that declare `Json toJson() const` and
// `fromJson(const Json&)` without using it: the full header (foundation/Json.h) is large, and a
// record header that pulls it in makes every includer parse it.

#include <nlohmann/json_fwd.hpp>

namespace tarvik {

using Json = nlohmann::ordered_json;

} // namespace tarvik
