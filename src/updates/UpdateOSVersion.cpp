/*
 * Reads, writes, compares and hashes operating-system versions. Parsing keeps the parts as given,
 * while comparison and hashing both treat trailing zero parts as absent; those two must change
 * together, or equal versions would land in different hash buckets.
 */
#include "updates/UpdateOSVersion.h"

#include "foundation/Json.h"
#include "updates/UpdateHashing.h"

#include <algorithm>
#include <charconv>

namespace tarvik {

std::optional<UpdateOSVersion> UpdateOSVersion::parse(std::string_view text)
{
    UpdateOSVersion version;
    std::size_t start = 0;
    while (true) {
        // With no further dot, find gives npos and min turns it into the end of the text. For
        // "14." the second round starts at the end, so its piece is empty and the text is refused.
        const auto end = std::min(text.find('.', start), text.size());
        const auto piece = text.substr(start, end - start);
        // At most six digits per piece means that from_chars below cannot overflow. The count is
        // tested before adding, so a fifth piece is refused.
        if (piece.empty() || piece.size() > 6 || version.parts.size() == 4)
            return std::nullopt;
        for (char c : piece) {
            if (c < '0' || c > '9')
                return std::nullopt;
        }
        std::int64_t value = 0;
        std::from_chars(piece.data(), piece.data() + piece.size(), value);
        version.parts.push_back(value);
        if (end == text.size())
            return version;
        start = end + 1;
    }
}

std::string UpdateOSVersion::description() const
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += '.';
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, parts[i]);
        // to_chars writes no terminating zero, so the end it returns bounds the copy.
        text.append(buffer, result.ptr);
    }
    return text;
}

Json UpdateOSVersion::toJson() const
{
    return description();
}

UpdateOSVersion UpdateOSVersion::fromJson(const Json& json)
{
    const auto text = JsonCodec<std::string>::fromJson(json);
    auto version = parse(text);
    if (!version)
        throw JsonError("Invalid OS version " + text);
    return *version;
}

std::strong_ordering operator<=>(const UpdateOSVersion& a, const UpdateOSVersion& b)
{
    const auto count = std::max(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Comparing 14 with 14.0.1 gives 14 = 14, then 0 = 0, then 0 < 1, so 14 is less.
        const std::int64_t left = i < a.parts.size() ? a.parts[i] : 0;
        const std::int64_t right = i < b.parts.size() ? b.parts[i] : 0;
        if (left != right)
            return left <=> right;
    }
    return std::strong_ordering::equal;
}

} // namespace tarvik

std::size_t std::hash<tarvik::UpdateOSVersion>::operator()(const tarvik::UpdateOSVersion& version) const noexcept
{
    auto count = version.parts.size();
    // 14.0.0 is cut to one part and hashes like 14; 14.0.1 keeps all three, as only zeros at the
    // end are dropped.
    while (count > 0 && version.parts[count - 1] == 0)
        --count;
    std::size_t seed = 0;
    tarvik::updatehashing::combine(seed, count);
    for (std::size_t i = 0; i < count; ++i)
        tarvik::updatehashing::combine(seed, version.parts[i]);
    return seed;
}
