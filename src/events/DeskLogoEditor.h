#pragma once

#include "events/DeskLogoCrop.h"

#include <optional>

namespace tarvik {

// What the club logo sheet is doing: placing an image (its crop), removing or saving the logo,
// and whether the club has one now.
struct DeskLogoEditor {
    std::optional<DeskLogoCrop> crop;
    bool removing = false;
    bool saving = false;
    bool hasLogo = false;

    bool operator==(const DeskLogoEditor&) const = default;
};

} // namespace tarvik
