/*
 * Supplies the parts of the desktop palette that are built or looked up at run time: zone colours,
 * dash stroke, status tones and the name table. The zones, the dash and the table live in static
 * storage, so the references and the span handed out stay valid after the call.
 */
#include "design/Desk.h"

#include "design/DesignTokens.h"

namespace tarvik {

const std::array<DynamicColor, 7>& Desk::dayZones()
{
    // The lambda runs once, on the first call; later calls return the same array.
    static const std::array<DynamicColor, 7> colors = [] {
        std::array<DynamicColor, 7> out {};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = DynamicColor::fixed(DesignTokens::zonesDay[i]);
        return out;
    }();
    return colors;
}

const StrokeStyle& Desk::dash()
{
    static const StrokeStyle style {1, StrokeStyle::Cap::butt, StrokeStyle::Join::miter, 10, {4, 3}, 0};
    return style;
}

DynamicColor Desk::tone(DesignTone tone)
{
    // Both tables are indexed by the numeric value of DesignTone, so their order must follow the
    // enum.
    static constexpr std::uint32_t light[5] = {0x37b73e, 0xff3b30, 0xff9500, 0x6a3fc0, 0x414957};
    static constexpr std::uint32_t dark[5] = {0x37b73e, 0xff453a, 0xff9f0a, 0xb58cff, 0xbbc4d2};
    const auto index = static_cast<std::size_t>(tone);
    // A cast can put a value above 4 into the enum; it gets the muted colours at half alpha
    // instead of reading past the tables.
    if (index >= 5)
        return dynamic(light[4], dark[4], 0.5, 0.5);
    const double alpha = tone == DesignTone::muted ? 0.5 : 1.0;
    return dynamic(light[index], dark[index], alpha, alpha);
}

std::span<const Desk::Named> Desk::named()
{
    static constexpr Named table[] = {
        {"bg", bg},
        {"rail", rail},
        {"panel", panel},
        {"panel2", panel2},
        {"line", line},
        {"line2", line2},
        {"wash", wash},
        {"ink", ink},
        {"ink2", ink2},
        {"ink3", ink3},
        {"sun", sun},
        {"go", go},
        {"ok", ok},
        {"dayTop", dayTop},
        {"dayMid", dayMid},
        {"dayEnd", dayEnd},
        {"dayCard", dayCard},
        {"dayShade", dayShade},
        {"dayBar", dayBar},
        {"dayPip", dayPip},
        {"key", key},
        {"dayBolt", dayBolt},
        {"special", special},
        {"onSpecial", onSpecial},
    };
    return table;
}

} // namespace tarvik
