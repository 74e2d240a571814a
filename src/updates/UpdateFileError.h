#pragma once

#include "foundation/Error.h"

#include <filesystem>
#include <string>

namespace tarvik {

// A file of the update system could not be opened or read. `code()` is the errno value.
class UpdateFileError : public Error {
public:
    UpdateFileError(int code, std::filesystem::path path) : errorCode(code), filePath(std::move(path)) {}

    int code() const { return errorCode; }
    const std::filesystem::path& path() const { return filePath; }
    std::string description() const override;

private:
    int errorCode;
    std::filesystem::path filePath;
};

} // namespace tarvik
