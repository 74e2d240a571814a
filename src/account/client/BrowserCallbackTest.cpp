// Which links answer the pending browser round trip: its scheme and host, and exactly its state.

#include "account/client/BrowserCallback.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(BrowserCallback, OnlyALinkWithTheSchemeHostAndExactlyTheStateWaitedForMatches)
{
    struct Case {
        const char* link;
        std::optional<QString> state;
        bool matches;
    };
    const QString st = QStringLiteral("st-123");
    const Case cases[] = {
        {"tarvik://auth/callback?code=abc&state=st-123", st, true},
        {"TARVIK://AUTH/callback?state=st-123", st, true},
        {"tarvik://auth/callback?state=st-12", st, false},
        {"tarvik://auth/callback?code=abc", st, false},
        {"tarvik://other/callback?state=st-123", st, false},
        {"https://auth/callback?state=st-123", st, false},
        // A second state makes the link no answer, whichever comes first.
        {"tarvik://auth/callback?state=st-123&state=other", st, false},
        {"tarvik://auth/callback?state=other&state=st-123", st, false},
        {"tarvik://auth/callback?state=st-123&state=st-123", st, false},
        {"tarvik://auth/callback?state=st%2D123", st, true},
        {"tarvik://auth", std::nullopt, true},
        {"tarvik:auth", std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserCallback::matches(QUrl(QString::fromLatin1(c.link)), QStringLiteral("tarvik"), QStringLiteral("auth"), c.state),
                  c.matches)
            << c.link;
}

} // namespace
} // namespace tarvik
