/*
 * Looks up test paths in the environment and ends the process when one is missing.
 */
#include "testing/TestPaths.h"

#include <cstdio>
#include <cstdlib>

namespace tarvik::testing {

std::string testPath(const char* variable)
{
    const char* value = std::getenv(variable);
    // An empty value counts as unset; it would otherwise turn into a relative path.
    if (value == nullptr || *value == '\0') {
        std::fprintf(stderr, "%s is not set: run the tests through ctest, which sets it\n", variable);
        std::exit(2);
    }
    return value;
}

std::string testDataDir()
{
    return testPath("TARVIK_TESTDATA_DIR");
}

} // namespace tarvik::testing
