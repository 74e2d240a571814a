#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The failures of the FTP history store that a rider can act on.
class FTPRepositoryError : public Error {
public:
    enum class Kind { invalidWatts, corruptHistory };

    explicit FTPRepositoryError(Kind kind) : kind(kind) {}
    std::string description() const override;

    Kind kind;
};

} // namespace tarvik
