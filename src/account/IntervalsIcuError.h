#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// Why an Intervals.icu call through the account backend failed.
class IntervalsIcuError : public Error {
public:
    enum class Kind { refused, notConnected, invalidResponse, noStructuredWorkout };

    explicit IntervalsIcuError(Kind kind, std::string refusal = {}) : errorKind(kind), refusal(std::move(refusal)) {}
    static IntervalsIcuError refusedWith(std::string text) { return IntervalsIcuError(Kind::refused, std::move(text)); }

    Kind kind() const { return errorKind; }
    // The service's own text for a refusal; the fixed text of the other kinds.
    std::string description() const override;

private:
    Kind errorKind;
    std::string refusal;
};

} // namespace tarvik
