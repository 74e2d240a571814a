#pragma once

#include "design/DynamicColor.h"
#include "design/VelmoraFace.h"

#include <array>
#include <cstdint>

namespace tarvik {

// The twelve desktop text styles.
enum class DeskTextStyle : std::uint8_t {
    pageTitle,
    title,
    itemTitle,
    body,
    label,
    secondary,
    link,
    caption,
    eyebrow,
    statLarge,
    stat,
    statSmall,
};

inline constexpr std::array<DeskTextStyle, 12> allDeskTextStyles {
    DeskTextStyle::pageTitle,
    DeskTextStyle::title,
    DeskTextStyle::itemTitle,
    DeskTextStyle::body,
    DeskTextStyle::label,
    DeskTextStyle::secondary,
    DeskTextStyle::link,
    DeskTextStyle::caption,
    DeskTextStyle::eyebrow,
    DeskTextStyle::statLarge,
    DeskTextStyle::stat,
    DeskTextStyle::statSmall,
};

// What a style sets: face and fixed size, the letter case its modifier imposes, the tracking and
// the colour used when the caller gives none.
struct DeskTextStyleSpec {
    FontSpec font;
    bool uppercase = false;
    double tracking = 0;
    DynamicColor defaultColor;
};

DeskTextStyleSpec deskTextStyleSpec(DeskTextStyle style);

// The desktop's cached fonts.
struct DeskFont {
    static FontSpec itemTitle() { return {"Geist-Bold", 14}; }
    static FontSpec statLarge() { return {"GeistMono-Bold", 34}; }
    static FontSpec stat() { return {"GeistMono-Bold", 24}; }
    static FontSpec statSmall() { return {"GeistMono-Bold", 18}; }
};

} // namespace tarvik
