#pragma once

#include <gtest/gtest.h>

namespace tarvik::testing {

// Whether a test that lacks a tool (a command, a bus, a locale) must fail rather than skip: in CI
// (CI=true), so that a missing install step cannot hide the tests that need it.
bool toolsRequired();

} // namespace tarvik::testing

// Skips the current test because `why` (a tool it needs is missing), or fails it in CI. Use it
// where GTEST_SKIP() would go: in a test body or SetUp(). One braced statement, so that it is
// safe as the body of an unbraced `if`.
#define TARVIK_SKIP_WITHOUT_TOOL(why)                                                           \
    do {                                                                                        \
        if (::tarvik::testing::toolsRequired())                                                 \
            GTEST_FAIL() << (why) << " (CI=true: every tool the tests need must be installed)"; \
        else                                                                                    \
            GTEST_SKIP() << (why);                                                              \
    } while (false)
