#pragma once

#include "events/DeskEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// One rule chip of an event sheet: kept together, real positions, gears, ERG, the pace line, or
// the audience with its seat limit.
struct DeskEventRule {
    enum class Kind { keptTogether,
                      realPositions,
                      gears,
                      erg,
                      pace,
                      audience };

    Kind kind = Kind::keptTogether;
    std::string pace;                                             // pace
    DeskEvent::Audience audience = DeskEvent::Audience::everyone; // audience
    std::optional<int> spots;                                     // audience

    bool operator==(const DeskEventRule&) const = default;

    static DeskEventRule of(Kind kind) { return {kind, {}, DeskEvent::Audience::everyone, std::nullopt}; }
    static DeskEventRule paceOf(std::string text) { return {Kind::pace, std::move(text), DeskEvent::Audience::everyone, std::nullopt}; }
    static DeskEventRule audienceOf(DeskEvent::Audience audience, std::optional<int> spots) { return {Kind::audience, {}, audience, spots}; }
};

} // namespace tarvik
