#include "design/SystemSymbol.h"

namespace tarvik {

std::span<const SystemSymbol> SystemSymbol::all()
{
    static constexpr SystemSymbol table[] = {
        // Metric kinds.
        {"clock", "clock"},
        {"bolt.fill", "bolt-fill"},
        {"heart.fill", "heart-fill"},
        {"arrow.triangle.2.circlepath", "cadence"},
        {"speedometer", "speed"},
        {"point.topleft.down.to.point.bottomright.curvepath", "route"},
        {"chart.xyaxis.line", "chart-line"},
        {"gauge.with.dots.needle.67percent", "gauge"},
        // Detail lines and notices.
        {"target", "target"},
        {"checkmark", "check"},
        {"xmark", "close"},
        {"plus", "plus"},
        {"minus", "minus"},
        {"magnifyingglass", "search"},
        {"exclamationmark.triangle.fill", "exclamationmark-triangle-fill"},
        {"exclamationmark.circle.fill", "exclamationmark-circle-fill"},
        {"checkmark.circle.fill", "checkmark-circle-fill"},
        {"chevron.right", "chevron-right"},
        {"chevron.left", "chevron-left"},
        {"chevron.down", "chevron-down"},
        {"mountain.2.fill", "mountain"},
        {"flag.checkered", "flag-checkered"},
        {"lock.fill", "lock"},
        {"person.fill", "user"},
        {"person.2.fill", "riders"},
        {"calendar", "calendar"},
        {"map", "map"},
        // Ride course card and climb widget.
        {"map.fill", "map"},
        {"arrow.up", "arrow-up"},
        {"arrow.clockwise", "retry"},
        // Links that leave for a web page.
        {"arrow.up.right", "arrow-up-right"},
        {"arrow.up.forward", "arrow-up-right"},
        {"stopwatch", "stopwatch"},
        // Ride cards and their menu.
        {"flame.fill", "flame-fill"},
        {"waveform.path", "waveform-path"},
        {"cube", "cube"},
        // Ride start and end screens.
        {"exclamationmark.triangle", "alert"},
        {"sensor.tag.radiowaves.forward", "sensor-tag-radiowaves"},
        {"clock.badge.xmark", "clock-badge-xmark"},
        {"testtube.2", "testtube"},
        // Onboarding and sign-in.
        {"gamecontroller.fill", "gamecontroller-fill"},
        {"scalemass.fill", "scalemass-fill"},
        {"envelope", "envelope"},
        // Device roles.
        {"bolt.circle", "bolt-circle"},
        {"plusminus.circle.fill", "plusminus-circle"},
        // Nearby riders panel.
        {"chevron.up", "chevron-up"},
        {"person.fill.checkmark", "person-check"},
        {"person.badge.plus", "person-plus"},
        // Ride overlay.
        {"pause.fill", "pause"},
        {"pause.circle.fill", "pause"},
        {"text.bubble", "text-bubble"},
        {"eye.slash", "minimize"},
        // Ride page.
        {"slider.horizontal.3", "sliders"},
        {"circle.grid.2x3.fill", "grip"},
        {"trash", "trash"},
        // The phone sign-in's tile while no code can be shown.
        {"qrcode", "qrcode"},
        // The share sheet's photo picker.
        {"photo", "photo"},
    };
    return table;
}

std::optional<std::string_view> SystemSymbol::fileFor(std::string_view symbolName)
{
    for (const auto& symbol : all()) {
        if (symbol.name == symbolName)
            return symbol.file;
    }
    return std::nullopt;
}

} // namespace tarvik
