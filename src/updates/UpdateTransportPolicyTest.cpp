/*
 * Runs one table of URLs through two policies, one with loopback http allowed and one without. The
 * flag may change the answer only for http to the two loopback names.
 */
#include "updates/UpdateTransportPolicy.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateTransportPolicy, PermitsHttpsAndOptionallyLoopbackHttp)
{
    struct Case {
        const char* url; // nullptr: no URL
        bool withLoopback;
        bool withoutLoopback;
    };
    const Case cases[] = {
        {"https://updates.tarvik.app/feed/stable/keyset.json", true, true},
        {"HTTPS://updates.tarvik.app/a.zip", true, true},
        {"hTtPs://127.0.0.1/a.zip", true, true},
        {"https:///a.zip", false, false},
        {"https://", false, false},
        {"https:a.zip", false, false},
        {"http://localhost/a.zip", true, false},
        {"http://localhost:8443/a.zip", true, false},
        {"http://127.0.0.1:65000/a.zip", true, false},
        {"HTTP://127.0.0.1/a.zip", true, false},
        {"http://LOCALHOST/a.zip", false, false},
        {"http://[::1]/a.zip", false, false},
        {"http://127.0.0.2/a.zip", false, false},
        {"http://updates.tarvik.app/a.zip", false, false},
        {"http://user@localhost/a.zip", true, false},
        {"ftp://localhost/a.zip", false, false},
        {"file:///tmp/a.zip", false, false},
        {"/feed/keyset.json", false, false},
        {"//updates.tarvik.app/a.zip", false, false},
        {nullptr, false, false},
    };
    const UpdateTransportPolicy loopback {true};
    const UpdateTransportPolicy strict {false};
    for (const auto& c : cases) {
        const auto url = c.url ? UpdateURL::parse(c.url) : std::nullopt;
        // Stops the test if a listed URL fails to parse. It would otherwise reach the policy as no
        // URL, and an expected refusal would pass for the wrong reason.
        ASSERT_TRUE(!c.url || url) << c.url;
        const char* name = c.url ? c.url : "(no URL)";
        EXPECT_EQ(loopback.permits(url), c.withLoopback) << name;
        EXPECT_EQ(strict.permits(url), c.withoutLoopback) << name;
    }
}

} // namespace
} // namespace tarvik
