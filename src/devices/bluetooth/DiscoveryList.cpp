/*
 * Merges one observation into the list of devices, or reports that nothing changed. The merged
 * entry is built and compared with the stored one first, so a repeated observation returns before
 * a new list is copied and sorted. Names are ordered by collating lower-cased wide copies of them.
 */
#include "devices/bluetooth/DiscoveryList.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace tarvik {

namespace {

bool isValidSignal(int rssi)
{
    return rssi >= -126 && rssi <= -1;
}

// The code point at `i` of UTF-8 text, moving `i` past it; an invalid sequence gives U+FFFD and
// moves one byte.
char32_t nextCodePointOrByte(std::string_view text, std::size_t& i)
{
    const Utf8Sequence sequence = utf8SequenceAt(text, i);
    // Moving one byte past an invalid sequence keeps the loop in foldedWide advancing, so it ends
    // on malformed text too.
    i += sequence.valid ? sequence.length : 1;
    return sequence.codePoint;
}

// Lower-cased wide text for the locale's collation.
std::wstring foldedWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
        out.push_back(static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(nextCodePointOrByte(text, i)))));
    return out;
}

} // namespace

int DiscoveryList::compareNames(std::string_view a, std::string_view b)
{
    const std::wstring left = foldedWide(a);
    const std::wstring right = foldedWide(b);
    return std::wcscoll(left.c_str(), right.c_str());
}

std::optional<std::vector<DiscoveredDevice>> DiscoveryList::folding(const std::string& id, const std::string& name,
                                                                    const std::set<std::string>& services, int rssi,
                                                                    const std::vector<DiscoveredDevice>& list)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const DiscoveredDevice& device) { return device.id == id; });

    DiscoveredDevice device {id, name, services, std::nullopt};
    if (found != list.end()) {
        device.services.insert(found->services.begin(), found->services.end());
        // An invalid reading keeps the stored strength. A valid one counts for a quarter: stored
        // -50 and reading -53 give -203 / 4, truncated to -50, so small drops change nothing.
        if (!isValidSignal(rssi))
            device.rssi = found->rssi;
        else if (found->rssi)
            device.rssi = (rssi + 3 * *found->rssi) / 4; // integer division truncates toward zero
        else
            device.rssi = rssi;
        if (found->name == device.name && found->services == device.services && found->rssi == device.rssi)
            return std::nullopt;
    } else if (isValidSignal(rssi)) {
        device.rssi = rssi;
    }

    std::vector<DiscoveredDevice> result;
    result.reserve(list.size() + 1);
    for (const DiscoveredDevice& other : list) {
        // Leaving the old entry out and appending the merged one keeps the id unique and, because
        // the sort is stable, puts the device last among equal names.
        if (other.id != id)
            result.push_back(other);
    }
    result.push_back(std::move(device));
    std::stable_sort(result.begin(), result.end(), [](const DiscoveredDevice& a, const DiscoveredDevice& b) {
        return compareNames(a.name, b.name) < 0;
    });
    return result;
}

} // namespace tarvik
