#pragma once

#include "ride/analysis/RideWidget.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A named, ordered list of widgets: one tab of the ride page.
struct RidePagePreset {
    std::string id;
    std::string name;
    std::vector<RideWidget> widgets;
    std::optional<std::string> basedOn; // the preset this one was made from; none for built-ins

    // The six built-ins in the order summary, workout, analysis, endurance, ftpTest, recovery,
    // built once per process with their names looked up then.
    static const std::vector<RidePagePreset>& builtIn();
    static const RidePagePreset& summary();
    static const RidePagePreset& workout();
    static const RidePagePreset& analysis();
    static const RidePagePreset& endurance();
    static const RidePagePreset& ftpTest();
    static const RidePagePreset& recovery();

    static const std::vector<std::string>& defaultTabs(); // summary, workout, analysis
    static const std::vector<std::string>& releaseTabs(); // summary, analysis

    // The id is one of the built-in ids (compared exactly).
    bool isBuiltIn() const;
    // The built-in's blurb, chosen by id alone; none for other ids.
    std::optional<std::string> blurb() const;

    // "basedOn" is left out when absent; on reading it may be missing or null.
    Json toJson() const;
    static RidePagePreset fromJson(const Json& j);

    bool operator==(const RidePagePreset&) const = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::RidePagePreset> {
    std::size_t operator()(const tarvik::RidePagePreset& preset) const noexcept;
};
