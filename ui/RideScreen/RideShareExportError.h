#pragma once

#include "foundation/Error.h"

namespace tarvik {

// The share picture could not be rendered or written.
class RideShareExportError : public Error {
public:
    std::string description() const override { return "The image could not be saved."; }
};

} // namespace tarvik
