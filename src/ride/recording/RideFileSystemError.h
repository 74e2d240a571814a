#pragma once

#include "foundation/Error.h"

#include <string>
#include <system_error>

namespace tarvik {

// A failing file-system call of ride storage, passed on as the system reports it: making
// folders, deleting ride files, the reopening steps of a resumed ride file.
class RideFileSystemError : public Error {
public:
    explicit RideFileSystemError(std::error_code code) : errorCode(code) {}
    static RideFileSystemError fromErrno(int number) { return RideFileSystemError(std::error_code(number, std::generic_category())); }

    std::error_code code() const { return errorCode; }
    std::string description() const override { return errorCode.message(); }

private:
    std::error_code errorCode;
};

} // namespace tarvik
