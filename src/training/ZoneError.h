#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The failure of a zone set: limits that do not form valid zones, or an imported account without
// usable cycling zones.
class ZoneError : public Error {
public:
    enum class Kind { invalid, missing };

    explicit ZoneError(Kind kind) : kind(kind) {}
    std::string description() const override;

    Kind kind;
};

} // namespace tarvik
