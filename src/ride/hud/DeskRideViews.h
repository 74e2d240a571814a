#pragma once

#include "ride/hud/DeskRideView.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class KeyValueStore;

// Which views a course offers and which it shows, as stored per rider: built-in courses under
// "ride.view" (default the 3D world), the rider's own "gpx-" courses under "ride.view.own"
// (default the map, which is all they offer unless 3D for own courses is on).
struct DeskRideViews {
    static constexpr std::string_view viewKey = "ride.view";
    static constexpr std::string_view ownViewKey = "ride.view.own";
    static constexpr std::string_view styleKey = "ride.map.style";
    static constexpr std::string_view rangeKey = "ride.map.range";
    static constexpr std::string_view betaKey = "betaFeatures.enabled";

    // `courseID` is none for a ride without a course.
    static bool isOwn(const std::optional<std::string>& courseID);
    static std::vector<DeskRideView> available(const std::optional<std::string>& courseID, bool ownIn3D);
    // The view shown for the stored text of the course's key.
    static DeskRideView shown(const std::optional<std::string>& stored, const std::optional<std::string>& courseID,
                              bool ownIn3D);
    static DeskRideView shown(KeyValueStore& store, const std::optional<std::string>& courseID);
    static std::optional<DeskRideView> other(DeskRideView than, const std::optional<std::string>& courseID,
                                             bool ownIn3D);
    static void save(DeskRideView view, const std::optional<std::string>& courseID, KeyValueStore& store);

    static bool ownIn3D(KeyValueStore& store);
    static DeskMapStyle style(KeyValueStore& store);
    static DeskMapRange range(KeyValueStore& store);
};

} // namespace tarvik
