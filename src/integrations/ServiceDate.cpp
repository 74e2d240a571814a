#include "integrations/ServiceDate.h"

#include "foundation/Json.h"

#include <exception>

namespace tarvik {

std::optional<Date> serviceDate(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    std::string whole = *text;
    // The fraction goes as text, so the whole second stays exact.
    if (const auto dot = whole.find('.'); dot != std::string::npos) {
        auto end = dot + 1;
        while (end < whole.size() && whole[end] >= '0' && whole[end] <= '9')
            ++end;
        if (end == dot + 1)
            return std::nullopt;
        whole.erase(dot, end - dot);
    }
    try {
        return json::parseIsoDate(whole);
    } catch (const std::exception&) {
        // fallback: not a date: the caller reads none.
        return std::nullopt;
    }
}

} // namespace tarvik
