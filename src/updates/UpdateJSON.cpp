/*
 * Puts the strict date rules of update records on top of the shared JSON functions. Reading a date
 * member runs from getDate through getOptionalDate and readDate to parseDate, so the check of the
 * text form applies whichever reader is called. Writing runs through dateText, and encode and
 * decode hand straight to the shared code.
 */
#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

namespace {

// The shared ISO reader also takes "+02:00" offsets; update records are written in UTC only, so
// anything but the "Z" form is a record this system did not write and is refused.
constexpr std::size_t zuluDateLength = 20;

Date readDate(const Json& value)
{
    return UpdateJSON::parseDate(JsonCodec<std::string>::fromJson(value));
}

} // namespace

std::string UpdateJSON::encode(const Json& value)
{
    return json::encodeSortedPretty(value);
}

Json UpdateJSON::decode(std::string_view text)
{
    return json::decode(text);
}

std::string UpdateJSON::dateText(Date date)
{
    return json::isoDate(date);
}

Date UpdateJSON::parseDate(std::string_view text)
{
    // "2026-10-09T15:48:07.5Z" has 22 characters and fails on length, a final "z" on the last
    // character. February 30 passes here and is left to json::parseIsoDate to refuse.
    if (text.size() != zuluDateLength || text.back() != 'Z')
        throw JsonError("\"" + std::string(text) + "\" is not an ISO 8601 date in UTC with whole seconds.");
    return json::parseIsoDate(text);
}

Date UpdateJSON::getDate(const Json& object, std::string_view key)
{
    const auto value = getOptionalDate(object, key);
    if (!value) {
        // getOptionalDate gives nothing for both null and a missing key; this second look only
        // picks the message.
        if (object.contains(key))
            throw JsonError("Expected a value but found null.", std::string(key));
        throw JsonError("The key is missing.", std::string(key));
    }
    return *value;
}

std::optional<Date> UpdateJSON::getOptionalDate(const Json& object, std::string_view key)
{
    if (!object.is_object())
        throw JsonError("Expected an object but found " + json::typeName(object) + ".");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    try {
        return readDate(*it);
    } catch (const JsonError& error) {
        // The inner error knows only the value, so the key is added on the way out.
        throw error.insideKey(key);
    }
}

void UpdateJSON::putDate(Json& object, std::string_view key, Date date)
{
    object[std::string(key)] = dateText(date);
}

void UpdateJSON::putDate(Json& object, std::string_view key, const std::optional<Date>& date)
{
    // Without a date the object is not touched: no null is written, and a value already under the
    // key stays.
    if (date)
        putDate(object, key, *date);
}

} // namespace tarvik
