#pragma once

#include <string>

namespace tarvik::testing {

// A folder or program of the checkout or build that a test reads, named by an environment
// variable the test launcher sets (tarvik_test and the folder's TEST_ENV). Paths come through the
// environment rather than compile flags so that no test object's compile line names the checkout,
// and ccache shares test objects between checkouts. An unset variable ends the program with a
// message naming it: the test was started without its launcher.
std::string testPath(const char* variable);

// The checkout's testdata folder (TARVIK_TESTDATA_DIR).
std::string testDataDir();

} // namespace tarvik::testing
