#pragma once

#include "ride/hud/DeskRideView.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class KeyValueStore;

// The sections and options of the view panel, and what a pick stores.
struct DeskRideViewChoices {
    struct Pick {
        enum class Kind { view, night, range };
        Kind kind = Kind::view;
        DeskRideView view = DeskRideView::world;
        std::optional<DeskMapStyle> style;
        bool night = false;
        DeskMapRange range = DeskMapRange::near;

        static Pick ofView(DeskRideView v, std::optional<DeskMapStyle> s) { return {Kind::view, v, s, false, {}}; }
        static Pick ofNight(bool n) { return {Kind::night, {}, {}, n, {}}; }
        static Pick ofRange(DeskMapRange r) { return {Kind::range, {}, {}, false, r}; }
        friend bool operator==(const Pick&, const Pick&) = default;
    };
    struct Option {
        std::string title;
        Pick pick;
        bool on = false;
        bool lead = false; // chooses the ride view
        friend bool operator==(const Option&, const Option&) = default;
    };
    struct Section {
        std::string title;
        std::vector<Option> options;
        friend bool operator==(const Section&, const Section&) = default;
    };

    static std::vector<Section> sections(const std::vector<DeskRideView>& views, DeskRideView view,
                                         const std::vector<DeskMapStyle>& styles, DeskMapStyle style,
                                         DeskMapRange range, bool night);

    // Stores a pick for a course in the rider's store; `systemDark` is the system's appearance.
    static void apply(const Pick& pick, const std::optional<std::string>& courseID, KeyValueStore& store,
                      bool systemDark);
};

} // namespace tarvik
