#pragma once

#include <string>

namespace tarvik::testing {

// The line difference of two texts in unified form (as `diff -u` prints it: a ---/+++ head naming
// the two sides, then @@ hunks with `context` unchanged lines around each change), or "" when the
// texts are equal. A last line without a newline is marked as diff marks it, so a lost final
// newline shows too. Texts differing over a very large middle part are shown as that part removed
// and added whole rather than matched line by line.
std::string unifiedDiff(const std::string& expected, const std::string& actual, const std::string& expectedName,
                        const std::string& actualName, int context = 3);

} // namespace tarvik::testing
