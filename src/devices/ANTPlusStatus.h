#pragma once

#include <string>
#include <utility>

namespace tarvik {

// The state of the ANT+ USB stick as a service publishes it. Only `failed` carries a text.
struct ANTPlusStatus {
    enum class Kind { failed, noStick, needsKey, starting, ready };

    Kind kind = Kind::noStick;
    std::string failure; // `failed` only

    static ANTPlusStatus failed(std::string text) { return {Kind::failed, std::move(text)}; }
    static ANTPlusStatus noStick() { return {Kind::noStick, {}}; }
    static ANTPlusStatus needsKey() { return {Kind::needsKey, {}}; }
    static ANTPlusStatus starting() { return {Kind::starting, {}}; }
    static ANTPlusStatus ready() { return {Kind::ready, {}}; }

    // The text shown for the status; a failure shows its own text.
    std::string message() const;

    // Same case and, for `failed`, the same text.
    bool operator==(const ANTPlusStatus& other) const;
};

} // namespace tarvik
