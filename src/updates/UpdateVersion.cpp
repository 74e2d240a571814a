/*
 * Turns the text of a version, such as "2.14.0+317", into its four numbers and back. The one-text
 * parse cuts at the plus sign and hands both halves to the two-text parse, which puts the three
 * marketing parts and the build through the same per-number check. Because that check refuses
 * leading zeros, a parsed version writes out as exactly the text it came from. JSON uses that same
 * text, so reading JSON goes through the same strict parse.
 */
#include "updates/UpdateVersion.h"

#include "foundation/Json.h"
#include "updates/UpdateHashing.h"

#include <charconv>
#include <vector>

namespace tarvik {

namespace {

// Pieces between separators, empty pieces kept ("1..2" gives three pieces).
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // A trailing separator leaves start equal to text.size(), where substr is still valid and
    // gives an empty last piece. An empty text gives one empty piece, never none.
    while (true) {
        const auto end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// One to five ASCII digits without a leading zero (except "0" itself), at most 65535.
std::optional<std::int64_t> versionPart(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt;
    std::int64_t value = 0;
    // The result code can be ignored: one to five digits are at most 99999, which cannot overflow,
    // and no other character gets this far.
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > 65535)
        return std::nullopt;
    return value;
}

void appendNumber(std::string& out, std::int64_t value)
{
    // The longest 64-bit value takes 20 characters with its minus sign. to_chars writes no
    // terminator, so the end pointer gives the length.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

std::optional<UpdateVersion> UpdateVersion::parse(std::string_view text)
{
    const auto pieces = split(text, '+');
    // "1.2.3" gives one piece and "1.2.3+4+5" three; both are refused.
    if (pieces.size() != 2)
        return std::nullopt;
    return parse(pieces[0], pieces[1]);
}

std::optional<UpdateVersion> UpdateVersion::parse(std::string_view marketing, std::string_view build)
{
    const auto pieces = split(marketing, '.');
    if (pieces.size() != 3)
        return std::nullopt;
    const auto major = versionPart(pieces[0]);
    const auto minor = versionPart(pieces[1]);
    const auto patch = versionPart(pieces[2]);
    const auto buildNumber = versionPart(build);
    if (!major || !minor || !patch || !buildNumber)
        return std::nullopt;
    return UpdateVersion {*major, *minor, *patch, *buildNumber};
}

std::string UpdateVersion::marketing() const
{
    std::string text;
    appendNumber(text, major);
    text += '.';
    appendNumber(text, minor);
    text += '.';
    appendNumber(text, patch);
    return text;
}

std::string UpdateVersion::description() const
{
    std::string text = marketing();
    text += '+';
    appendNumber(text, build);
    return text;
}

Json UpdateVersion::toJson() const
{
    return description();
}

UpdateVersion UpdateVersion::fromJson(const Json& json)
{
    const auto text = JsonCodec<std::string>::fromJson(json);
    auto version = parse(text);
    if (!version)
        throw JsonError("Invalid version " + text);
    return *version;
}

} // namespace tarvik

std::size_t std::hash<tarvik::UpdateVersion>::operator()(const tarvik::UpdateVersion& version) const noexcept
{
    // Covers the same four fields as the defaulted comparison, so equal versions hash equally. A
    // field added to the struct belongs here too.
    std::size_t seed = 0;
    tarvik::updatehashing::combine(seed, version.major);
    tarvik::updatehashing::combine(seed, version.minor);
    tarvik::updatehashing::combine(seed, version.patch);
    tarvik::updatehashing::combine(seed, version.build);
    return seed;
}
