/*
 * Converts library rows to and from JSON under the same keys, so a row written by toJson() can be
 * read back by fromJson(). Identity, content, author and visibility are strict and throw JsonError
 * when malformed. The type and the two counters fall back to their defaults, so a bad statistic
 * does not cost the row.
 */
#include "library/RemoteWorkoutRow.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

// Never throws for a wrong type: a missing key, null, Boolean or unreadable text gives 0. Accepts
// 7, 7.9 (as 7), "7" and "+7".
std::int64_t lenientCount(const Json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end())
        return 0;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        // Keeps the cast defined: 2^63 is the first double too large for the result, while -2^63
        // still fits.
        if (!std::isfinite(value) || value < -9.2233720368547758e18 || value >= 9.2233720368547758e18)
            return 0;
        return static_cast<std::int64_t>(value);
    }
    if (it->is_string()) {
        std::string_view text = it->get_ref<const std::string&>();
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed, so "7 likes" gives 0 and not 7.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return 0;
        return value;
    }
    return 0;
}

// Absent and null both mean no value; a number or object throws, naming the key.
std::optional<std::string> strictOptionalText(const Json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw JsonError("Expected a string but found " + json::typeName(*it) + ".", key);
    return it->get<std::string>();
}

} // namespace

Json RemoteWorkoutRow::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["content"] = content;
    json::put(j, "author", author);
    json::put(j, "visibility", visibility);
    json::put(j, "type", type);
    // The counters are written even when 0, unlike the optional fields.
    j["like_count"] = likeCount;
    j["starts_24h"] = startsLast24h;
    return j;
}

RemoteWorkoutRow RemoteWorkoutRow::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    RemoteWorkoutRow row;
    const auto id = j.find("id");
    if (id != j.end() && id->is_string())
        row.id = id->get<std::string>();
    else if (id != j.end() && id->is_number_integer())
        row.id = std::to_string(id->get<std::int64_t>());
    else
        throw JsonError("Invalid workout id", "id");
    row.content = json::get<std::string>(j, "content");
    row.author = strictOptionalText(j, "author");
    row.visibility = strictOptionalText(j, "visibility");
    // A type that is not a string is dropped as if absent.
    const auto type = j.find("type");
    if (type != j.end() && type->is_string())
        row.type = type->get<std::string>();
    row.likeCount = lenientCount(j, "like_count");
    const auto starts = j.find("starts_24h");
    // Stricter than the like count: "3" or 3.0 leaves the default 0.
    if (starts != j.end() && starts->is_number_integer())
        row.startsLast24h = starts->get<std::int64_t>();
    return row;
}

} // namespace tarvik
