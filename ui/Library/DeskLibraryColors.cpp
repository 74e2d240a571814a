/*
 * Looks up opaque colours in two fixed tables of light and dark pairs, one indexed by workout
 * category and one by effort level. Both lookups bring an unexpected input into range before they
 * index.
 */
#include "DeskLibraryColors.h"

#include "library/desk/DeskCategory.h"

#include <array>
#include <utility>

namespace tarvik {

QColor DeskLibraryColors::tint(const QString& category, bool dark)
{
    // Light, dark; the dark ones lighter and softer.
    static constexpr std::array<std::pair<QRgb, QRgb>, 8> tints {{{0x2FA861, 0x6DC090},
                                                                  {0x1597A8, 0x59B5C2},
                                                                  {0xD39A12, 0xE0B859},
                                                                  {0xE9841F, 0xEFA55C},
                                                                  {0xE5551F, 0xEC845C},
                                                                  {0xDB3275, 0xE56D9C},
                                                                  {0x8F3BD9, 0xAD71E4},
                                                                  {0x4A63D6, 0x7E90E3}}};
    // The enumerator's value is the row number, so the rows must keep the order of DeskCategory.
    // "Sweet spot" in the dark takes the fourth row's second colour, 0xEFA55C.
    const auto kind = DeskCategories::fromRaw(category.toStdString()).value_or(DeskCategory::recovery);
    const auto& pair = tints[static_cast<std::size_t>(kind)];
    return QColor::fromRgb(dark ? pair.second : pair.first);
}

QColor DeskLibraryColors::effort(int level, bool dark)
{
    static constexpr std::array<std::pair<QRgb, QRgb>, 4> colors {
        {{0x37B73E, 0x37B73E}, {0xFF9500, 0xFF9F0A}, {0xFF3B30, 0xFF453A}, {0xB81C1C, 0xB81C1C}}};
    // Clamping keeps the index inside the four rows: -1 reads as 0 and 7 as 3.
    const auto& pair = colors[static_cast<std::size_t>(std::clamp(level, 0, 3))];
    return QColor::fromRgb(dark ? pair.second : pair.first);
}

} // namespace tarvik
