#pragma once

// The JSON value type by name only, for headers that declare `Json toJson() const` and
// `fromJson(const Json&)` without using it: the full header (foundation/Json.h) is large, and a
// record header that pulls it in makes every includer parse it.

#include <nlohmann/json_fwd.hpp>

namespace tarvik {

using Json = nlohmann::ordered_json;

// How a type is written to and read from a Json value (foundation/Json.h), declared here so a
// record header can name its specialisation.
template<class T>
struct JsonCodec;

} // namespace tarvik
