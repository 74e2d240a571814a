#include "foundation/Error.h"

namespace tarvik {

const char* Error::what() const noexcept
{
    try {
        whatText = description();
    } catch (...) {
        return "tarvik::Error";
    }
    return whatText.c_str();
}

} // namespace tarvik
