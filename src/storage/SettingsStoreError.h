#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A failure of the durable settings store: its file could not be opened, a value could not be
// read, saved or removed, or a suite name is not usable as a file name. `detail` is SQLite's or
// the system's reason; it never contains a stored value.
class SettingsStoreError : public Error {
public:
    enum class Kind { invalidSuiteName, unavailable, readFailed, writeFailed, removeFailed };

    SettingsStoreError(Kind kind, std::string detail) : errorKind(kind), reason(std::move(detail)) {}

    Kind kind() const { return errorKind; }
    const std::string& detail() const { return reason; }

    std::string description() const override;

private:
    Kind errorKind;
    std::string reason;
};

} // namespace tarvik
