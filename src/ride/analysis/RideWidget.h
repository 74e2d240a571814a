#pragma once

#include "foundation/JsonFwd.h"
#include "ride/analysis/RideField.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The kinds of widget a ride page can hold; the key (toString) is the case name.
enum class RideWidgetKind {
    hero,
    verdict,
    profile,
    steps,
    timeInZone,
    peakPower,
    details,
    climbs,
    apps,
    debrief,
    gettingFitter,
    powerCurve,
    fitness,
    ftpSuggestion,
    decoupling,
    variability,
    efficiency,
    powerHeartRate,
    powerDistribution,
    heartRateDistribution,
    heartRateByInterval,
    heartRateRecovery,
    cadenceDistribution,
    powerZones,
    heartRateZones,
};

enum class RideWidgetCategory { ride,
                                workout,
                                analysis,
                                coach };

// Widths in the page grid, and `side` for the side column.
enum class RideWidgetSize { small,
                            medium,
                            large,
                            side };

struct RideWidgetKinds {
    static const std::array<RideWidgetKind, 25>& allCases();
    static std::string title(RideWidgetKind kind);
    static std::string blurb(RideWidgetKind kind);
    static RideWidgetCategory category(RideWidgetKind kind);
    static std::vector<RideWidgetSize> sizes(RideWidgetKind kind);
    static RideWidgetSize defaultSize(RideWidgetKind kind);
    static std::string title(RideWidgetCategory category);
};

// One widget of a page preset with its settings.
struct RideWidget {
    enum class StepsStyle { cards,
                            table };
    enum class Banner { art,
                        outline,
                        none };

    std::string id; // the kind's key within a preset
    RideWidgetKind kind = RideWidgetKind::hero;
    RideWidgetSize size = RideWidgetSize::large;
    std::vector<RideField> fields; // hero and details only
    StepsStyle stepsStyle = StepsStyle::cards;
    Banner banner = Banner::art;
    bool tools = false;

    // The fields a new hero or details widget starts with; none for the other kinds.
    static std::vector<RideField> defaultFields(RideWidgetKind kind);
    // A widget as the page editor adds it: the asked-for size when the kind allows it, else the
    // kind's default size.
    static RideWidget make(RideWidgetKind kind, std::optional<RideWidgetSize> size = std::nullopt);

    // All seven keys are written and all are required on reading; an unknown key string of any
    // enumeration fails the decode.
    Json toJson() const;
    static RideWidget fromJson(const Json& j);

    bool operator==(const RideWidget&) const = default;
};

std::string_view toString(RideWidgetKind kind);
bool parse(std::string_view raw, RideWidgetKind* out);
std::string_view toString(RideWidgetCategory category);
std::string_view toString(RideWidgetSize size);
bool parse(std::string_view raw, RideWidgetSize* out);
std::string_view toString(RideWidget::StepsStyle style);
bool parse(std::string_view raw, RideWidget::StepsStyle* out);
std::string_view toString(RideWidget::Banner banner);
bool parse(std::string_view raw, RideWidget::Banner* out);

} // namespace tarvik

template<>
struct std::hash<tarvik::RideWidget> {
    std::size_t operator()(const tarvik::RideWidget& widget) const noexcept;
};
