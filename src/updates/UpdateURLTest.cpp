#include "updates/UpdateURL.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(UpdateURL, ParsesUriReferencesAndTheirHost)
{
    struct Case {
        const char* text;
        bool valid;
        std::optional<std::string> scheme;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {"https://updates.tarvik.app/feed/stable/", true, "https", "updates.tarvik.app"},
        {"HTTPS://Updates.Tarvik.App:8443/a?b=c#d", true, "HTTPS", "Updates.Tarvik.App"},
        {"http://127.0.0.1:8080/archive.zip", true, "http", "127.0.0.1"},
        {"http://[::1]:8080/", true, "http", "::1"},
        {"https://user:pass@host/", true, "https", "host"},
        {"https:///feed/", true, "https", ""},
        {"https://", true, "https", ""},
        {"https:relative/path", true, "https", std::nullopt},
        {"mailto:someone@example.com", true, "mailto", std::nullopt},
        {"keyset.json", true, std::nullopt, std::nullopt},
        {"/feed/keyset.json", true, std::nullopt, std::nullopt},
        {"//host/path", true, std::nullopt, "host"},
        {"https://host/a%20b", true, "https", "host"},
        {"", false, {}, {}},
        {"https://host/a b", false, {}, {}},
        {"https://host/\xC3\xA9", false, {}, {}},
        {"https://host/%2", false, {}, {}},
        {"https://host/%zz", false, {}, {}},
        {"1https://host/", false, {}, {}},
        {"ht tp://host/", false, {}, {}},
        {"https://ho st/", false, {}, {}},
        {"https://host:80a/", false, {}, {}},
        {"https://[::1/", false, {}, {}},
        {"https://host/#a#b", false, {}, {}},
        {"https://host/\\path", false, {}, {}},
    };
    for (const auto& c : cases) {
        const auto url = UpdateURL::parse(c.text);
        ASSERT_EQ(url.has_value(), c.valid) << c.text;
        if (!url)
            continue;
        EXPECT_EQ(url->text(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
    }
    EXPECT_EQ(UpdateURL::parse("HtTpS://host/")->lowercasedScheme(), "https");
}

TEST(UpdateURL, ComparesAndTravelsAsItsText)
{
    const auto a = *UpdateURL::parse("https://host/a.zip");
    EXPECT_EQ(a, *UpdateURL::parse("https://host/a.zip"));
    EXPECT_NE(a, *UpdateURL::parse("https://host/b.zip"));
    EXPECT_NE(a, *UpdateURL::parse("HTTPS://host/a.zip"));
    EXPECT_EQ(a.toJson(), Json("https://host/a.zip"));
    EXPECT_EQ(UpdateURL::fromJson(Json("https://host/a.zip")), a);
    EXPECT_THROW(UpdateURL::fromJson(Json("not a url")), JsonError);
    EXPECT_THROW(UpdateURL::fromJson(Json(1)), JsonError);
}

} // namespace
} // namespace tarvik
