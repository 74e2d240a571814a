#pragma once

#include "design/FontWeight.h"

#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// One font face of the app, named by its PostScript name. This table is the one place that maps
// a name to the face file and to the family, weight and slant that select it; every font the kit
// builds goes through it.
struct VelmoraFace {
    enum class Group {
        // Registered at start-up, in table order.
        shared,
        // Registered on first use of the display titles.
        display,
    };

    std::string_view name;
    // The resource file, "<name>.ttf".
    std::string_view file;
    std::string_view family;
    int weight;
    bool italic;
    Group group;

    // Every face: first the shared faces in registration order, then the display face.
    static std::span<const VelmoraFace> all();
    static const VelmoraFace* find(std::string_view postScriptName);

    // "Geist-" or "GeistMono-" followed by the style of the weight: bold, heavy and black give
    // "Bold", semibold "SemiBold", medium "Medium", anything else "Regular" (mono: "Medium",
    // the mono face has no regular cut).
    static std::string postScriptName(FontWeight weight, bool mono);

    static constexpr std::string_view displayTitle = "BarlowCondensed-ExtraBoldItalic";
    // Geist's own tabular figures and nothing else, one file per text weight: put before Geist
    // in a font's families, it sets the digits equal-width and leaves the rest to Geist.
    static constexpr std::string_view tabularDigitsFamily = "Geist Tabular Digits";
    // The display face's own tabular figures, the same way before Barlow Condensed.
    static constexpr std::string_view displayFamily = "Barlow Condensed";
    static constexpr std::string_view displayTabularDigitsFamily = "Barlow Condensed Tabular Digits";
};

// A face at a size in points (1 pt = 1 logical pixel).
struct FontSpec {
    std::string face;
    double size = 0;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

} // namespace tarvik
