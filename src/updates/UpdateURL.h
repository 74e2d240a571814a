#pragma once

#include "foundation/Json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A URL text of an update record, checked against the URI-reference grammar of RFC 3986 and kept
// as written. Two URLs are equal when their texts are.
class UpdateURL {
public:
    // Nothing for an empty text or one outside the grammar (spaces, non-ASCII bytes, a bad
    // percent escape, a scheme with other characters, a malformed authority).
    static std::optional<UpdateURL> parse(std::string_view text);

    const std::string& text() const { return whole; }
    // As written (not lower-cased); nothing for a relative reference.
    const std::optional<std::string>& scheme() const { return schemeText; }
    // The scheme with its ASCII letters lower-cased (a scheme is ASCII by grammar), as the
    // transport rules compare it.
    std::optional<std::string> lowercasedScheme() const;
    // The host of the authority as written, an IP literal without its brackets; nothing when the
    // URL has no authority. May be empty ("https:///path").
    const std::optional<std::string>& host() const { return hostText; }

    // A JSON string; reading refuses a text that does not parse.
    Json toJson() const { return whole; }
    static UpdateURL fromJson(const Json& json);

    friend bool operator==(const UpdateURL& a, const UpdateURL& b) { return a.whole == b.whole; }

private:
    std::string whole;
    std::optional<std::string> schemeText;
    std::optional<std::string> hostText;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::UpdateURL> {
    std::size_t operator()(const tarvik::UpdateURL& url) const noexcept { return std::hash<std::string> {}(url.text()); }
};
