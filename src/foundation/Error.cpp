#include "foundation/Error.h"

namespace tarvik {

const char* Error::what() const noexcept
{
    try {
        whatText = description();
    } catch (...) {
        // noting: what() must not throw: a description that fails falls back to the type's name.
        return "tarvik::Error";
    }
    return whatText.c_str();
}

std::string describe(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        return error->description();
    return failure.what();
}

} // namespace tarvik
