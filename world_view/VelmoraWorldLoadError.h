#pragma once

#include "foundation/Error.h"

namespace tarvik {

// A course or rider asset the world library refused: `invalid` with the library's own text.
class VelmoraWorldLoadError : public Error {
public:
    enum class Kind { invalid };
    explicit VelmoraWorldLoadError(std::string message) : text(std::move(message)) {}
    Kind kind() const { return Kind::invalid; }
    const std::string& message() const { return text; }
    std::string description() const override { return text; }
    bool operator==(const VelmoraWorldLoadError& other) const { return text == other.text; }

private:
    std::string text;
};

} // namespace tarvik
