/*
 * Holds the fixed table of font faces and the two ways into it: lookup by PostScript name, and
 * building such a name from a weight. A caller with a weight first builds the name, then passes it
 * to the lookup to reach the file and family. The styles produced by the builder must therefore
 * exist in the table for both Geist and Geist Mono.
 */
#include "design/VelmoraFace.h"

namespace tarvik {

std::span<const VelmoraFace> VelmoraFace::all()
{
    using G = Group;
    // Static storage is needed because the returned span, and the pointers find() takes from it,
    // refer to this array after the call ends.
    static constexpr VelmoraFace table[] = {
        {"BricolageGrotesque-ExtraBold", "BricolageGrotesque-ExtraBold.ttf", "Bricolage Grotesque", 800, false, G::shared},
        {"Geist-Regular", "Geist-Regular.ttf", "Geist", 400, false, G::shared},
        {"Geist-Medium", "Geist-Medium.ttf", "Geist", 500, false, G::shared},
        {"Geist-SemiBold", "Geist-SemiBold.ttf", "Geist", 600, false, G::shared},
        {"Geist-Bold", "Geist-Bold.ttf", "Geist", 700, false, G::shared},
        {"GeistMono-Medium", "GeistMono-Medium.ttf", "Geist Mono", 500, false, G::shared},
        {"GeistMono-SemiBold", "GeistMono-SemiBold.ttf", "Geist Mono", 600, false, G::shared},
        {"GeistMono-Bold", "GeistMono-Bold.ttf", "Geist Mono", 700, false, G::shared},
        {"GeistTabularDigits-Regular", "GeistTabularDigits-Regular.ttf", "Geist Tabular Digits", 400, false, G::shared},
        {"GeistTabularDigits-Medium", "GeistTabularDigits-Medium.ttf", "Geist Tabular Digits", 500, false, G::shared},
        {"GeistTabularDigits-SemiBold", "GeistTabularDigits-SemiBold.ttf", "Geist Tabular Digits", 600, false, G::shared},
        {"GeistTabularDigits-Bold", "GeistTabularDigits-Bold.ttf", "Geist Tabular Digits", 700, false, G::shared},
        {"BarlowCondensed-ExtraBoldItalic", "BarlowCondensed-ExtraBoldItalic.ttf", "Barlow Condensed", 800, true, G::display},
        {"BarlowCondensedTabularDigits-ExtraBoldItalic", "BarlowCondensedTabularDigits-ExtraBoldItalic.ttf",
         "Barlow Condensed Tabular Digits", 800, true, G::display},
    };
    return table;
}

// Compares the whole name exactly, row by row. The result points into the static table, so it must
// not be freed, and it is null for an unknown name.
const VelmoraFace* VelmoraFace::find(std::string_view postScriptName)
{
    for (const auto& face : all()) {
        if (face.name == postScriptName)
            return &face;
    }
    return nullptr;
}

std::string VelmoraFace::postScriptName(FontWeight weight, bool mono)
{
    std::string name = mono ? "GeistMono-" : "Geist-";
    switch (weight) {
    case FontWeight::bold:
    case FontWeight::heavy:
    case FontWeight::black:
        return name + "Bold";
    case FontWeight::semibold:
        return name + "SemiBold";
    case FontWeight::medium:
        return name + "Medium";
    // Takes the lighter weights and also values that match no enumerator: 650 gives
    // "Geist-Regular", not the nearest heavier cut.
    default:
        return name + (mono ? "Medium" : "Regular");
    }
}

} // namespace tarvik
