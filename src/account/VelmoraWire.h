#pragma once

#include "foundation/Date.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::velmorawire {

// Helpers for reading the backend's JSON: member names exactly as given, absent or null optional
// members absent, a wrong type fails the record (JsonError).

// An absolute URL as the backend hands them out: a scheme, ":", and no blanks or control
// characters. Anything else is not a URL.
bool isURL(std::string_view text);
// A required or optional member holding a URL; a string that is not one fails.
std::string getURL(const Json& object, std::string_view key);
std::optional<std::string> getOptionalURL(const Json& object, std::string_view key);
// RFC 3339 date-time, with fractional seconds or without; none otherwise.
std::optional<Date> internetDate(std::string_view text);
// A member holding an internet date-time, read by the backend's shared date rule: a string with
// or without fractional seconds; anything else fails, a string that is no date as "Bad date "
// followed by the string.
Date getDate(const Json& object, std::string_view key);
std::optional<Date> getOptionalDate(const Json& object, std::string_view key);
// An array of numbers and nulls.
std::optional<std::vector<std::optional<double>>> getOptionalNumbers(const Json& object, std::string_view key);
// A required array member whose elements `read` decodes; an element's failure names its index.
template<class Read>
auto getArray(const Json& object, std::string_view key, Read read)
{
    using T = decltype(read(std::declval<const Json&>()));
    const Json& array = json::get<Json>(object, key);
    if (!array.is_array())
        throw JsonError("Expected an array but found " + json::typeName(array) + ".", std::string(key));
    std::vector<T> values;
    values.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        try {
            values.push_back(read(array[i]));
        } catch (const JsonError& error) {
            throw error.insideIndex(i).insideKey(key);
        }
    }
    return values;
}

// Decodes JSON text, failing with JsonError for bytes that are not JSON.
Json parse(std::string_view body);

} // namespace tarvik::velmorawire
