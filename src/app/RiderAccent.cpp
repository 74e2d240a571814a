/*
 * Hashes a rider id to one of five accents and, for a list of riders, moves a rider whose accent
 * is taken on to the next free one.
 */
#include "app/RiderAccent.h"

#include <cstdint>
#include <set>

namespace tarvik {

std::optional<RiderAccent> riderAccentFromRawValue(int raw)
{
    if (raw < 0 || raw >= static_cast<int>(allRiderAccents.size()))
        return std::nullopt;
    return allRiderAccents[static_cast<std::size_t>(raw)];
}

RiderAccent riderAccent(std::string_view id)
{
    std::uint32_t hash = 2166136261u;
    for (char c : id) {
        // Where char is signed, a byte above 127 would without this cast be sign-extended and flip
        // the upper bits of the hash.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return allRiderAccents[hash % allRiderAccents.size()];
}

std::map<std::string, RiderAccent> assignRiderAccents(const std::vector<RiderProfile>& riders)
{
    std::map<std::string, RiderAccent> assigned;
    std::set<RiderAccent> given;
    for (const auto& rider : riders) {
        RiderAccent accent = riderAccent(rider.id);
        // Ends because a free accent remains while fewer than five are given. With pink, violet
        // and blue given, pink steps from 4 to 0, 1 and then 2, teal. Once all five are given, the
        // rider's own accent stands.
        while (!given.empty() && given.size() < allRiderAccents.size() && given.contains(accent))
            accent = allRiderAccents[(static_cast<std::size_t>(accent) + 1) % allRiderAccents.size()];
        given.insert(accent);
        assigned[rider.id] = accent;
    }
    return assigned;
}

} // namespace tarvik
