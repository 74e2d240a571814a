#pragma once

#include <gtest/gtest.h>

namespace tarvik::testing {

// Whether a test that lacks a tool (a command, a bus, a locale) must fail rather than skip: in CI
// (CI=true), so that a missing install step cannot hide the tests that need it.
bool toolsRequired();

} // namespace tarvik::testing

// Skips the current test because `why` (a tool it needs is missing), or fails it in CI. Use it
// where GTEST_SKIP() would go: in a test body or SetUp().
#define TARVIK_SKIP_WITHOUT_TOOL(why)                                                                    \
    switch (0)                                                                                       \
    case 0:                                                                                          \
    default:                                                                                         \
        if (::tarvik::testing::toolsRequired())                                                      \
            GTEST_FAIL() << (why) << " (CI=true: every tool the tests need must be installed)";     \
        else                                                                                         \
            GTEST_SKIP() << (why)
