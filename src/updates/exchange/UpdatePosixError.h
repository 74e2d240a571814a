#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A file operation of the update folders failed. `code()` is the POSIX error number the operation
// fixes for it (EINVAL for a name that is not plain, EIO for a failed durable write, ...).
class UpdatePosixError : public Error {
public:
    explicit UpdatePosixError(int code, std::string subject = {}) : errorCode(code), subjectText(std::move(subject)) {}

    int code() const { return errorCode; }
    // "<subject>: <system text>", or only the system text without a subject.
    std::string description() const override;

private:
    int errorCode;
    std::string subjectText;
};

} // namespace tarvik
