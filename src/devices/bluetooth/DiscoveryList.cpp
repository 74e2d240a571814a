#include "devices/bluetooth/DiscoveryList.h"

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
char32_t nextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return value;
}

// Lower-cased wide text for the locale's collation.
std::wstring foldedWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
        out.push_back(static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(nextCodePoint(text, i)))));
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
