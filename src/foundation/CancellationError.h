#pragma once

#include "foundation/Error.h"

namespace tarvik {

// The failure of work whose task was cancelled (its token fired). Callers that cancelled it show
// nothing for it; everyone else passes it on.
class CancellationError : public Error {
public:
    std::string description() const override { return "The operation was cancelled."; }
};

} // namespace tarvik
