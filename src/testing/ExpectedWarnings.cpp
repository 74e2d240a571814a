/*
 * Collects text parts and reports each warning that contains none of them.
 */
#include "testing/ExpectedWarnings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik::testing {

void ExpectedWarnings::expect(std::string part)
{
    parts.push_back(std::move(part));
}

// Parts match as plain, case-sensitive substrings. With no parts every warning fails, while a part
// that never turns up is no failure.
void ExpectedWarnings::check(const std::vector<std::string>& warnings) const
{
    for (const std::string& warning : warnings) {
        const bool expected = std::any_of(parts.begin(), parts.end(), [&warning](const std::string& part) {
            return warning.find(part) != std::string::npos;
        });
        if (!expected)
            ADD_FAILURE() << "unexpected QML warning: " << warning;
    }
}

} // namespace tarvik::testing
