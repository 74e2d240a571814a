#pragma once

// The JSON dialect of every stored record, and the codec records use to write themselves.
//
// Stored-record dialect (json::encode / json::decode): compact, keys in the order they were put
// (declaration order), dates as a number of seconds since 2001-01-01 00:00:00 UTC, binary data as
// padded Base64, every '/' written as "\/", non-finite numbers refused both ways, unknown keys
// ignored on read, optional fields left out when absent.
//
// Update-record dialect (json::encodeSortedPretty with json::IsoDate fields): keys of every object
// sorted by byte order, two-space indented, dates as ISO 8601 UTC texts with whole seconds.
//
// A record writes itself field by field:
//     Json toJson() const { Json j; json::put(j, "id", id); json::put(j, "note", note); return j; }
//     static Ride fromJson(const Json& j) { return {json::get<Uuid>(j, "id"), json::getOptional<std::string>(j, "note")}; }

#include "foundation/Base64.h"
#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/JsonError.h"
#include "foundation/JsonFwd.h"
#include "foundation/Uuid.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvik {

// How a C++ type is written to and read from a Json value:
//     static Json toJson(const T&);
//     static T fromJson(const Json&);   // throws JsonError
// Provided for std::string, bool, integral types, floating-point types, Date (seconds since
// 2001), Uuid (upper-case text), Data (Base64), std::optional, std::vector, std::map keyed by
// string, json::IsoDate, records with `Json toJson() const` and `static T fromJson(const Json&)`,
// and enums with raw string values (see JsonStringEnum). Specialise it for anything else.
template<class T>
struct JsonCodec;

// An enum whose cases are stored as their raw string values. It needs two functions found by
// argument-dependent lookup, beside the enum:
//     std::string_view toString(E);              // the raw value of a case
//     bool parse(std::string_view raw, E* out);  // false for an unknown raw value
template<class E>
concept JsonStringEnum = std::is_enum_v<E> && requires(E e, std::string_view raw, E* out)
{
    {
        toString(e)
        } -> std::convertible_to<std::string_view>;
    {
        parse(raw, out)
        } -> std::convertible_to<bool>;
};

// A record that writes itself: `Json toJson() const` and `static T fromJson(const Json&)`.
template<class T>
concept JsonRecord = requires(const T& value, const Json& j)
{
    {
        value.toJson()
        } -> std::convertible_to<Json>;
    {
        T::fromJson(j)
        } -> std::convertible_to<T>;
};

namespace json {

// The stored-record text of `value`. Throws JsonError, producing nothing, when the value holds a
// non-finite number, binary or discarded values, or nests deeper than 512 levels. Invalid UTF-8
// in a string becomes U+FFFD (one per maximal invalid subsequence).
std::string encode(const Json& value);

// Reads JSON text. Throws JsonError on malformed text, invalid UTF-8, a number too large to be
// finite, or nesting deeper than 512 levels (as the platform decoder does).
Json decode(std::string_view text);

// The update-record text of `value`: keys of every object sorted by byte order, one member or
// element a line with two-space indentation, "key" : value, empty containers as [] and {}; the
// same '/' escaping, non-finite refusal and UTF-8 handling as encode().
std::string encodeSortedPretty(const Json& value);

// ISO 8601 internet date-time in UTC with whole seconds: "2026-01-02T03:04:05Z". Fractions of a
// second are dropped (rounded down). Throws JsonError for a non-finite date or one outside the
// years 0000 to 9999.
std::string isoDate(Date date);

// Strict reading of the form isoDate() writes: "YYYY-MM-DDTHH:MM:SS" followed by "Z" or a
// "+HH:MM"/"-HH:MM" offset. Fractions, a missing zone, lower-case 't'/'z', out-of-range fields
// and impossible days (2026-02-30) are refused with JsonError.
Date parseIsoDate(std::string_view text);

// A Date written as an ISO 8601 text (update records) instead of a number of seconds.
struct IsoDate {
    Date date;
    constexpr auto operator<=>(const IsoDate&) const = default;
};

// The JSON type of `value` in words, for error texts.
std::string typeName(const Json& value);

template<class T>
Json toJson(const T& value)
{
    return JsonCodec<T>::toJson(value);
}

template<class T>
T fromJson(const Json& value)
{
    return JsonCodec<T>::fromJson(value);
}

template<class T>
struct IsOptional : std::false_type {
};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type {
};

// Reads an optional member: nothing when `key` is missing or null.
template<class T>
std::optional<T> getOptional(const Json& object, std::string_view key)
{
    if (!object.is_object())
        throw JsonError("Expected an object but found " + typeName(object) + ".");
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    try {
        return JsonCodec<T>::fromJson(*it);
    } catch (const JsonError& error) {
        throw error.insideKey(key);
    }
}

// Reads a required member; a missing or null key fails with a JsonError naming it.
// get<std::optional<T>> is getOptional<T>.
template<class T>
T get(const Json& object, std::string_view key)
{
    if constexpr (IsOptional<T>::value) {
        return getOptional<typename T::value_type>(object, key);
    } else {
        if (!object.is_object())
            throw JsonError("Expected an object but found " + typeName(object) + ".");
        auto it = object.find(key);
        if (it == object.end())
            throw JsonError("The key is missing.", std::string(key));
        if (it->is_null())
            throw JsonError("Expected a value but found null.", std::string(key));
        try {
            return JsonCodec<T>::fromJson(*it);
        } catch (const JsonError& error) {
            throw error.insideKey(key);
        }
    }
}

// Sets `key` of `object` (a null `object` becomes an object). An absent optional leaves the key
// out. A key put again keeps its first place.
template<class T>
void put(Json& object, std::string_view key, const T& value)
{
    if constexpr (IsOptional<T>::value) {
        if (!value)
            return;
        object[std::string(key)] = JsonCodec<typename T::value_type>::toJson(*value);
    } else {
        object[std::string(key)] = JsonCodec<T>::toJson(value);
    }
}

} // namespace json

// A value kept as it is (a payload whose shape the record does not fix).
template<>
struct JsonCodec<Json> {
    static Json toJson(const Json& value) { return value; }
    static Json fromJson(const Json& j) { return j; }
};

template<>
struct JsonCodec<std::string> {
    static Json toJson(const std::string& value) { return value; }
    static std::string fromJson(const Json& j)
    {
        if (!j.is_string())
            throw JsonError("Expected a string but found " + json::typeName(j) + ".");
        return j.get<std::string>();
    }
};

template<>
struct JsonCodec<bool> {
    static Json toJson(bool value) { return value; }
    static bool fromJson(const Json& j)
    {
        if (!j.is_boolean())
            throw JsonError("Expected a Boolean but found " + json::typeName(j) + ".");
        return j.get<bool>();
    }
};

// Integers accept any JSON number whose value is exactly an integer in range: 3, 3.0 and 3e0
// read as 3, while 3.5, true and 2^31 for an int32 are refused (as the platform decoder does).
template<class T>
requires std::integral<T> &&(!std::same_as<T, bool>)struct JsonCodec<T> {
    static Json toJson(T value) { return value; }
    static T fromJson(const Json& j)
    {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(Limits::max()))
                return static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (std::in_range<T>(v))
                return static_cast<T>(v);
        } else if (j.is_number_float()) {
            const double v = j.get<double>();
            // Bounds as doubles: min is a power of two (exact); max + 1 is one too.
            const double lowest = static_cast<double>(Limits::min());
            const double beyond = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
            if (std::isfinite(v) && std::trunc(v) == v && v >= lowest && v < beyond)
                return static_cast<T>(v);
        } else {
            throw JsonError("Expected a number but found " + json::typeName(j) + ".");
        }
        throw JsonError("The number " + j.dump() + " does not fit the expected integer type.");
    }
};

template<class T>
requires std::floating_point<T>
struct JsonCodec<T> {
    static Json toJson(T value) { return static_cast<double>(value); }
    static T fromJson(const Json& j)
    {
        if (!j.is_number())
            throw JsonError("Expected a number but found " + json::typeName(j) + ".");
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            throw JsonError("The number " + j.dump() + " does not fit the expected type.");
        return static_cast<T>(v);
    }
};

template<>
struct JsonCodec<Date> {
    static Json toJson(Date value) { return value.secondsSinceReferenceDate(); }
    static Date fromJson(const Json& j) { return Date(JsonCodec<double>::fromJson(j)); }
};

template<>
struct JsonCodec<json::IsoDate> {
    static Json toJson(json::IsoDate value) { return json::isoDate(value.date); }
    static json::IsoDate fromJson(const Json& j) { return {json::parseIsoDate(JsonCodec<std::string>::fromJson(j))}; }
};

template<>
struct JsonCodec<Uuid> {
    static Json toJson(const Uuid& value) { return value.toString(); }
    static Uuid fromJson(const Json& j)
    {
        auto text = JsonCodec<std::string>::fromJson(j);
        auto uuid = Uuid::parse(text);
        if (!uuid)
            throw JsonError("\"" + text + "\" is not a UUID.");
        return *uuid;
    }
};

template<>
struct JsonCodec<Data> {
    static Json toJson(const Data& value) { return base64::encode(value); }
    static Data fromJson(const Json& j)
    {
        auto bytes = base64::decode(JsonCodec<std::string>::fromJson(j));
        if (!bytes)
            throw JsonError("The text is not valid Base64.");
        return std::move(*bytes);
    }
};

template<class T>
struct JsonCodec<std::optional<T>> {
    static Json toJson(const std::optional<T>& value) { return value ? JsonCodec<T>::toJson(*value) : Json(nullptr); }
    static std::optional<T> fromJson(const Json& j)
    {
        if (j.is_null())
            return std::nullopt;
        return JsonCodec<T>::fromJson(j);
    }
};

template<class T>
struct JsonCodec<std::vector<T>> {
    static Json toJson(const std::vector<T>& values)
    {
        Json array = Json::array();
        for (const auto& value : values)
            array.push_back(JsonCodec<T>::toJson(value));
        return array;
    }
    static std::vector<T> fromJson(const Json& j)
    {
        if (!j.is_array())
            throw JsonError("Expected an array but found " + json::typeName(j) + ".");
        std::vector<T> values;
        values.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                values.push_back(JsonCodec<T>::fromJson(j[i]));
            } catch (const JsonError& error) {
                throw error.insideIndex(i);
            }
        }
        return values;
    }
};

template<class T>
struct JsonCodec<std::map<std::string, T>> {
    static Json toJson(const std::map<std::string, T>& values)
    {
        Json object = Json::object();
        for (const auto& [key, value] : values)
            object[key] = JsonCodec<T>::toJson(value);
        return object;
    }
    static std::map<std::string, T> fromJson(const Json& j)
    {
        if (!j.is_object())
            throw JsonError("Expected an object but found " + json::typeName(j) + ".");
        std::map<std::string, T> values;
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                values.insert_or_assign(it.key(), JsonCodec<T>::fromJson(it.value()));
            } catch (const JsonError& error) {
                throw error.insideKey(it.key());
            }
        }
        return values;
    }
};

template<JsonStringEnum E>
struct JsonCodec<E> {
    static Json toJson(E value) { return std::string(std::string_view(toString(value))); }
    static E fromJson(const Json& j)
    {
        auto raw = JsonCodec<std::string>::fromJson(j);
        E value {};
        if (!parse(std::string_view(raw), &value))
            throw JsonError("\"" + raw + "\" is not a known value.");
        return value;
    }
};

template<JsonRecord T>
struct JsonCodec<T> {
    static Json toJson(const T& value) { return value.toJson(); }
    static T fromJson(const Json& j) { return T::fromJson(j); }
};

} // namespace tarvik
