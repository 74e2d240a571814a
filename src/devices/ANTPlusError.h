#pragma once

#include "foundation/Error.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tarvik {

// Why an ANT+ device cannot be connected: no stick, or a build without the network key.
class ANTPlusError : public Error {
public:
    enum class Kind { noStick, needsKey };

    explicit ANTPlusError(Kind kind) : kind(kind) {}

    Kind kind;

    std::string description() const override;

    bool operator==(const ANTPlusError& other) const { return kind == other.kind; }
};

} // namespace tarvik

template<>
struct std::hash<tarvik::ANTPlusError> {
    std::size_t operator()(const tarvik::ANTPlusError& error) const noexcept
    {
        return std::hash<int>()(static_cast<int>(error.kind));
    }
};
