#pragma once

#include "foundation/Error.h"

#include <string>
#include <string_view>

namespace tarvik {

// A JSON text or value that could not be read or written: malformed text, a missing key, a value
// of the wrong type, an unknown enum value, a non-finite number. `path()` names where in the
// document it happened ("rides[2].start"), empty for the document itself.
class JsonError : public Error {
public:
    explicit JsonError(std::string reason, std::string path = {});

    std::string description() const override;
    const std::string& reason() const { return why; }
    const std::string& path() const { return where; }

    // The same error seen from the enclosing object (`key`) or array (`index`).
    JsonError insideKey(std::string_view key) const;
    JsonError insideIndex(std::size_t index) const;

private:
    std::string why;
    std::string where;
};

} // namespace tarvik
