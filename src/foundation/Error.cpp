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

} // namespace tarvik
