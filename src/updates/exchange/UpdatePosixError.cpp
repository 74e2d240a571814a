#include "updates/exchange/UpdatePosixError.h"

#include <cstring>
#include <string>

namespace tarvik {

std::string UpdatePosixError::description() const
{
    // The English text whatever the locale: log lines must not change with it.
    const char* reason = strerrordesc_np(errorCode);
    std::string text = reason ? reason : "error " + std::to_string(errorCode);
    return subjectText.empty() ? text : subjectText + ": " + text;
}

} // namespace tarvik
