#pragma once

#include "foundation/Error.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace tarvik {

// A rider space that cannot be made or erased: the rider's id gives no usable name, or a file or
// folder of the space could not be removed (`reason` is the system's).
class RiderSpaceError : public Error {
public:
    enum class Kind { unusableRiderID, removalFailed };

    static RiderSpaceError unusableRiderID() { return RiderSpaceError(Kind::unusableRiderID, {}, {}); }
    static RiderSpaceError removalFailed(std::filesystem::path path, std::error_code reason)
    {
        return RiderSpaceError(Kind::removalFailed, std::move(path), reason);
    }

    Kind kind() const { return errorKind; }
    const std::filesystem::path& path() const { return filePath; }
    std::error_code reason() const { return code; }

    std::string description() const override;

private:
    RiderSpaceError(Kind kind, std::filesystem::path path, std::error_code reason)
        : errorKind(kind), filePath(std::move(path)), code(reason) {}

    Kind errorKind;
    std::filesystem::path filePath;
    std::error_code code;
};

} // namespace tarvik
