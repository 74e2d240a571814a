#pragma once

namespace tarvik {

// Font weights by their usual numeric values; other values are custom weights.
enum class FontWeight : int {
    thin = 100,
    ultraLight = 200,
    light = 300,
    regular = 400,
    medium = 500,
    semibold = 600,
    bold = 700,
    heavy = 800,
    black = 900,
};

} // namespace tarvik
