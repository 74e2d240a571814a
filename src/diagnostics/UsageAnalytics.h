#pragma once

#include "foundation/KeyValueStore.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarvik {

struct CatalogWorkout;

// The gate every usage event passes: whether analytics runs in this process and the rider
// consented, the properties that go with every event, and the events themselves. `none()` is a
// gate that never opens; RideAnalytics is the real one.
class UsageAnalytics {
public:
    virtual ~UsageAnalytics() = default;

    // The consent flag's key in the rider's settings.
    static constexpr const char* consentKey = "velmora.analytics.enabled";

    // Whether the client has been set up in this process.
    virtual bool started() const { return false; }
    // A property that goes with every later event; removing it stops that.
    virtual void setProperty(const std::string&, const std::string&) {}
    virtual void removeProperty(const std::string&) {}
    // One event without properties.
    virtual void record(const std::string&) {}
    // One event with its properties (text, flag or whole-number values), in the order given.
    using Properties = std::vector<std::pair<std::string, std::variant<std::string, bool, std::int64_t>>>;
    virtual void track(const std::string&, const Properties&) {}
    // A screen view, sent once per change of screen.
    virtual void screen(const std::string&) {}
    // "ui_tap": a press of the control with this fixed id, on the screen last reported.
    virtual void tap(const std::string& /*id*/) {}
    // "upload_result": a ride upload to `destination` ("velmora", "intervals") went, or failed
    // with `error`.
    virtual void uploadResult(const std::string& /*destination*/, const std::exception* /*error*/) {}
    // "workout_viewed": the rider opened a catalogue workout's sheet.
    virtual void workoutViewed(const CatalogWorkout&) {}
    // The rider's consent as the consent store holds it now.
    virtual bool enabled() const { return false; }
    // The rider flipped the switch: stores the consent, sets the client up or closes it and
    // deletes what it had not sent.
    virtual void setEnabled(bool, const std::optional<std::string>& /*country*/) {}
    // A rider's model was built: `consent` is the rider's settings, which hold the consent flag.
    virtual void start(const std::optional<std::string>& /*country*/, std::shared_ptr<KeyValueStore> /*consent*/) {}

    static std::shared_ptr<UsageAnalytics> none() { return std::make_shared<UsageAnalytics>(); }
};

} // namespace tarvik
