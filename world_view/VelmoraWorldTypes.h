#pragma once
// The values the world view speaks in: what the app hands in (route, style, camera, appearance,
// ride state, other riders, kit) and what it hands back (screen positions, frame reports). Plain
// copyable values with field-wise equality, handed between the main and the render thread by copy.

#include "foundation/Json.h"
#include "ride/hud/live/VelmoraWorldCamera.h"
#include "velmora_world.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvik {

struct VelmoraWorldRoute {
    struct Point {
        double lat = 0, lon = 0, ele = 0;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> points;
    std::optional<bool> isLoop;
    std::optional<double> lengthMeters;
    bool operator==(const VelmoraWorldRoute&) const = default;
};

enum class VelmoraWorldTier { automatic,
                              desktop,
                              mobile };

struct VelmoraWorldStyle {
    uint32_t jersey = 0;
    uint32_t accent = 0;
    uint32_t frame = 0;
    float terrainExaggeration = 0;
    uint32_t seed = 0;
    bool showsLocalRider = true;
    bool clearBackdrop = false;
    bool showsReportGhosts = false;
    VelmoraWorldTier tier = VelmoraWorldTier::automatic;
    bool operator==(const VelmoraWorldStyle&) const = default;
};

// A camera from the library's number; none for 4 and above.
std::optional<VelmoraWorldCamera> velmoraWorldCamera(uint32_t raw);

enum class VelmoraWorldAppearance : uint32_t { light = 0,
                                               dark = 1 };
std::optional<VelmoraWorldAppearance> velmoraWorldAppearance(uint32_t raw);

struct VelmoraWorldRideState {
    double distanceMeters = 0;
    double speedMetersPerSecond = 0;
    double cadenceRPM = 0;
    double powerWatts = 0;
    bool paused = true;
    double ftpWatts = 0;
    std::optional<double> laneMeters;
    bool operator==(const VelmoraWorldRideState&) const = default;
};

struct VelmoraWorldRemoteRider {
    uint32_t id = 0;
    double distanceMeters = 0;
    double speedMetersPerSecond = 0;
    double cadenceRPM = 0;
    bool paused = false;
    bool standing = false;
    std::optional<double> laneMeters;
    bool operator==(const VelmoraWorldRemoteRider&) const = default;
};

struct VelmoraWorldRiderScreenPosition {
    uint32_t id = 0;
    double x = 0, y = 0; // fractions of the view, from the top left
    double distance = 0;
    double opacity = 0;
    bool operator==(const VelmoraWorldRiderScreenPosition&) const = default;
};

struct VelmoraWorldFrame {
    double timestamp = 0;
    int framesPerSecond = 0;
    int displayFramesPerSecond = 0;
    uint32_t width = 0, height = 0;
    std::optional<double> gpuMilliseconds;
    double renderScale = 1;
    bool operator==(const VelmoraWorldFrame&) const = default;
};

struct VelmoraWorldKit {
    enum class Jersey : uint32_t { tarvik = 0,
                                   halftone = 1,
                                   chestBand = 2,
                                   twoTone = 3,
                                   raglan = 4 };
    enum class Bib : uint32_t { plain = 0,
                                sidePanel = 1 };
    static std::optional<Jersey> jerseyFrom(uint32_t raw);
    static std::optional<Bib> bibFrom(uint32_t raw);

    Jersey jersey = Jersey::tarvik;
    std::vector<uint32_t> jerseyColors;
    Bib bib = Bib::plain;
    std::vector<uint32_t> bibColors;
    uint32_t frame = 0;
    bool operator==(const VelmoraWorldKit&) const = default;

    // The C kit record: missing colours repeat the last one given, black without any.
    VwRiderKit native() const;
    // Keys "jersey", "jerseyColors", "bib", "bibColors", "frame"; designs as their numbers. fromJson
    // throws JsonError for a missing key or a design number out of range.
    Json toJson() const;
    static VelmoraWorldKit fromJson(const Json& j);
};

// The C records the render thread hands the library.
std::vector<VwRoutePoint> nativePoints(const VelmoraWorldRoute& route);
VwRoute nativeRoute(const VelmoraWorldRoute& route, const std::vector<VwRoutePoint>& points);
VwWorldStyle nativeStyle(const VelmoraWorldStyle& style, VelmoraWorldAppearance appearance);
VwRideState nativeRideState(const VelmoraWorldRideState& state);
VelmoraWorldRiderScreenPosition screenPosition(const VwRiderScreenPosition& p);

} // namespace tarvik
