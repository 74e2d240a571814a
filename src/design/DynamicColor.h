#pragma once

#include <cstdint>
#include <optional>

namespace tarvik {

// One sRGB colour: 0xRRGGBB (only the low 24 bits are read) with a separate alpha.
struct DesignColor {
    std::uint32_t rgb = 0;
    double alpha = 1.0;

    constexpr double red() const { return static_cast<double>((rgb >> 16) & 0xff) / 255.0; }
    constexpr double green() const { return static_cast<double>((rgb >> 8) & 0xff) / 255.0; }
    constexpr double blue() const { return static_cast<double>(rgb & 0xff) / 255.0; }

    // The colour with `amount` added to each of red, green and blue (held to 0...1), as a
    // brightness adjustment of drawn content does. The result may carry a non-integral channel,
    // so it is given as components.
    struct Components {
        double red, green, blue, alpha;
    };
    constexpr Components brightened(double amount) const
    {
        const auto hold = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
        return {hold(red() + amount), hold(green() + amount), hold(blue() + amount), alpha};
    }

    friend constexpr bool operator==(const DesignColor&, const DesignColor&) = default;
};

// A colour that follows the appearance: one value for light windows, one for dark ones.
// Resolved at drawing time, so a named colour never has to be rebuilt when the appearance flips.
struct DynamicColor {
    DesignColor light;
    DesignColor dark;

    // `darkAlpha` falls back to `alpha`.
    static constexpr DynamicColor dynamic(std::uint32_t light, std::uint32_t dark, double alpha = 1.0,
                                          std::optional<double> darkAlpha = std::nullopt)
    {
        return {{light, alpha}, {dark, darkAlpha.value_or(alpha)}};
    }
    // The same value in both appearances.
    static constexpr DynamicColor fixed(std::uint32_t rgb, double alpha = 1.0) { return {{rgb, alpha}, {rgb, alpha}}; }

    constexpr DesignColor resolve(bool isDark) const { return isDark ? dark : light; }
    // Both alphas multiplied, as a view's opacity over the colour does.
    constexpr DynamicColor opacity(double factor) const
    {
        return {{light.rgb, light.alpha * factor}, {dark.rgb, dark.alpha * factor}};
    }

    friend constexpr bool operator==(const DynamicColor&, const DynamicColor&) = default;
};

inline constexpr DynamicColor clearColor = DynamicColor::fixed(0x000000, 0.0);
inline constexpr DynamicColor whiteColor = DynamicColor::fixed(0xffffff);
inline constexpr DynamicColor blackColor = DynamicColor::fixed(0x000000);

} // namespace tarvik
