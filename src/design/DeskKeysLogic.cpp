/*
 * Works out the sizes and texts of shortcut key caps. Padding and least width both draw on the
 * metrics of the chosen mode, so changing a number there moves them too.
 */
#include "design/DeskKeysLogic.h"

namespace tarvik {

DeskKeysLogic::CapMetrics DeskKeysLogic::metrics(bool compact)
{
    return compact ? CapMetrics {10, 17, 4, 3} : CapMetrics {11, 20, 4.5, 5};
}

double DeskKeysLogic::padding(std::size_t characters, bool compact)
{
    return characters < 2 ? 0 : metrics(compact).padding;
}

double DeskKeysLogic::minimumWidth(std::optional<double> width, bool compact)
{
    // Without a width, the fallback is 17 in compact form and 20 otherwise.
    return width.value_or(metrics(compact).height);
}

std::vector<std::string> DeskKeysLogic::caps(const std::vector<std::string>& keys, bool compact)
{
    if (!compact)
        return keys;
    std::string joined;
    for (const auto& key : keys)
        joined += key;
    return {joined};
}

std::string DeskKeysLogic::accessibilityLabel(const std::vector<std::string>& keys)
{
    std::string label;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The space goes before every key but the first, so none trails: "Ctrl" and "K" give "Ctrl
        // K".
        if (i > 0)
            label += ' ';
        label += keys[i];
    }
    return label;
}

} // namespace tarvik
