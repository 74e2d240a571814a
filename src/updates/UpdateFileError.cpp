#include "updates/UpdateFileError.h"

#include <cstring>

namespace tarvik {

std::string UpdateFileError::description() const
{
    // strerrordesc_np is the English text whatever the locale; the log line must not change with it.
    const char* reason = strerrordesc_np(errorCode);
    return "The file \"" + filePath.string() + "\" could not be read: " + (reason ? reason : "unknown error") + ".";
}

} // namespace tarvik
