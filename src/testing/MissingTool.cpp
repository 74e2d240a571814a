/*
 * Compares the CI variable exactly: unset, empty, "1" or "TRUE" all give false.
 */
#include "testing/MissingTool.h"

#include <cstdlib>
#include <string_view>

namespace tarvik::testing {

bool toolsRequired()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace tarvik::testing
