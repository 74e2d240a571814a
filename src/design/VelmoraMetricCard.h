#pragma once

#include "design/DynamicColor.h"
#include "design/VelmoraFace.h"
#include "design/VelmoraMetricKind.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

enum class VelmoraMetricProminence : std::uint8_t { compact, standard, hero };

// What a metric card shows, and the rules that derive its texts, tint and sizes.
struct VelmoraMetricCard {
    VelmoraMetricKind kind = VelmoraMetricKind::duration;
    // The formatted number; the em dash "—" means no value.
    std::string value = {};
    std::optional<std::string> title = std::nullopt;
    std::optional<std::string> unit = std::nullopt;
    std::optional<std::string> detail = std::nullopt;
    std::optional<std::string> detailSymbol = std::nullopt;
    std::optional<std::string> badge = std::nullopt;
    VelmoraMetricProminence prominence = VelmoraMetricProminence::standard;
    std::optional<DynamicColor> color = std::nullopt;
    bool warning = false;

    std::string shownTitle() const;
    // `unit`, else the kind's unit.
    std::optional<std::string> displayUnit() const;
    // Orange when warning, else `color`, else the kind's tint.
    DynamicColor tint() const;
    // Title, zone, value and detail, the present ones joined with ", ".
    std::string accessibilityLabel() const;

    struct Layout {
        double spacing;
        double padding;
        double minimumHeight;
        double iconTileSize;
        FontSpec valueFont;
        FontSpec unitFont;
    };
    static Layout layout(VelmoraMetricProminence prominence, bool hasDetail);

    static FontSpec titleFont() { return {"Geist-SemiBold", 13}; }
    static FontSpec detailFont(bool warning);
    static FontSpec detailSymbolFont() { return {"Geist-SemiBold", 11}; }
    static constexpr double headerSpacing = 7;
    static constexpr double valueSpacing = 4;
    static constexpr double detailSpacing = 4;
    // The surface: velmoraCard with radius 18 (drawn at most 14) and the tint at 8 %.
    static constexpr double surfaceRadius = 18;
    static constexpr double surfaceTintOpacity = 0.08;
};

// The zone badge of a metric card: mono bold 11 in white on the colour.
struct VelmoraZoneBadge {
    static FontSpec font() { return {"GeistMono-Bold", 11}; }
    static constexpr double horizontalPadding = 5;
    static constexpr double verticalPadding = 2;
    static constexpr double cornerRadius = 6;
};

// A pictogram on a soft plate of its colour.
struct VelmoraIconTile {
    static double symbolSize(double size) { return size * 0.52; }
    static double cornerRadius(double size) { return size * 0.27; }
    static constexpr double plateOpacity = 0.12;
};

// The card surface of the shared screens.
struct VelmoraCardStyle {
    static double cornerRadius(double requested);
    static DynamicColor hairline();
    static DynamicColor shadow();
    static constexpr double hairlineWidth = 1;
    static constexpr double shadowRadius = 6;
    static constexpr double shadowOffsetY = 2;
};

} // namespace tarvik
