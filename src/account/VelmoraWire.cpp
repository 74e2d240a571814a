/*
 * Checks and converts single members of the backend's JSON for the record decoders. The getters
 * throw JsonError with the member's name when a text is no URL or no date, and the optional ones
 * give nothing for an absent member. internetDate() is the lenient counterpart, returning nothing
 * for text it cannot read.
 */
#include "account/VelmoraWire.h"

#include "foundation/JsonError.h"
#include "training/InternetDate.h"

namespace tarvik::velmorawire {

bool isURL(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits, "+", "-" and "." count only after the first character: "h2:x" passes, "2h:x"
        // does not.
        if (!letter && !(i > 0 && other))
            return false;
    }
    // Something must follow the colon, so "https:" is refused. Neither a host nor a particular
    // scheme is required, so "mailto:a" passes; callers that need https must test for it.
    if (colon + 1 >= text.size())
        return false;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

std::string getURL(const Json& object, std::string_view key)
{
    auto text = json::get<std::string>(object, key);
    if (!isURL(text))
        throw JsonError("The text is not a valid URL.", std::string(key));
    return text;
}

std::optional<std::string> getOptionalURL(const Json& object, std::string_view key)
{
    auto text = json::getOptional<std::string>(object, key);
    if (text && !isURL(*text))
        throw JsonError("The text is not a valid URL.", std::string(key));
    return text;
}

std::optional<Date> internetDate(std::string_view text)
{
    return InternetDate::parse(text);
}

std::optional<Date> getOptionalDate(const Json& object, std::string_view key)
{
    const auto text = json::getOptional<std::string>(object, key);
    if (!text)
        return std::nullopt;
    const auto date = InternetDate::parse(*text);
    if (!date)
        throw JsonError("Bad date " + *text, std::string(key));
    return date;
}

Date getDate(const Json& object, std::string_view key)
{
    // Called only for its failure on a missing member or one that is not a string. After it the
    // optional below cannot be empty, since a bad date throws, so the dereference holds.
    json::get<std::string>(object, key);
    return *getOptionalDate(object, key);
}

std::optional<std::vector<std::optional<double>>> getOptionalNumbers(const Json& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_array())
        throw JsonError("Expected an array but found " + json::typeName(*it) + ".", std::string(key));
    std::vector<std::optional<double>> values;
    values.reserve(it->size());
    for (const auto& element : *it) {
        // A null keeps its place as an empty entry, so positions still match the source: [210,
        // null, 220] gives three entries, not two.
        if (element.is_null())
            values.push_back(std::nullopt);
        else
            values.push_back(JsonCodec<double>::fromJson(element));
    }
    return values;
}

Json parse(std::string_view body)
{
    return json::decode(body);
}

} // namespace tarvik::velmorawire
