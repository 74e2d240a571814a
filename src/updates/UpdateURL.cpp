#include "updates/UpdateURL.h"

namespace tarvik {

namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c)
{
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}

// Every character is unreserved, a sub-delimiter, one of `extra`, or a complete "%XX" escape.
bool allOf(std::string_view text, std::string_view extra)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isScheme(std::string_view text)
{
    if (text.empty() || !isAlpha(text.front()))
        return false;
    for (char c : text) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// IPv6 or IPvFuture inside the brackets; the address itself is not taken apart further.
bool isIPLiteral(std::string_view inside)
{
    if (inside.empty())
        return false;
    if (inside.front() == 'v' || inside.front() == 'V') {
        const auto dot = inside.find('.');
        if (dot == std::string_view::npos || dot < 2 || dot + 1 == inside.size())
            return false;
        for (std::size_t i = 1; i < dot; ++i) {
            if (!isHex(inside[i]))
                return false;
        }
        return allOf(inside.substr(dot + 1), ":") && inside.substr(dot + 1).find('%') == std::string_view::npos;
    }
    for (char c : inside) {
        if (!isHex(c) && c != ':' && c != '.')
            return false;
    }
    return inside.find(':') != std::string_view::npos;
}

} // namespace

std::optional<UpdateURL> UpdateURL::parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;

    UpdateURL url;
    url.whole = std::string(text);
    std::string_view rest = text;

    const auto fragmentStart = rest.find('#');
    if (fragmentStart != std::string_view::npos) {
        if (!allOf(rest.substr(fragmentStart + 1), ":@/?"))
            return std::nullopt;
        rest = rest.substr(0, fragmentStart);
    }
    const auto queryStart = rest.find('?');
    if (queryStart != std::string_view::npos) {
        if (!allOf(rest.substr(queryStart + 1), ":@/?"))
            return std::nullopt;
        rest = rest.substr(0, queryStart);
    }

    // A colon before the first slash ends a scheme; a relative reference may not have one there.
    const auto colon = rest.find(':');
    if (colon != std::string_view::npos && colon < rest.find('/')) {
        if (!isScheme(rest.substr(0, colon)))
            return std::nullopt;
        url.schemeText = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }

    if (rest.starts_with("//")) {
        rest = rest.substr(2);
        const auto authorityEnd = std::min(rest.find('/'), rest.size());
        std::string_view authority = rest.substr(0, authorityEnd);
        rest = rest.substr(authorityEnd);

        const auto at = authority.find('@');
        if (at != std::string_view::npos) {
            if (!allOf(authority.substr(0, at), ":"))
                return std::nullopt;
            authority = authority.substr(at + 1);
        }
        std::string_view host;
        std::string_view port;
        if (authority.starts_with('[')) {
            const auto close = authority.find(']');
            if (close == std::string_view::npos || !isIPLiteral(authority.substr(1, close - 1)))
                return std::nullopt;
            host = authority.substr(1, close - 1);
            const auto after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':')
                    return std::nullopt;
                port = after.substr(1);
            }
        } else {
            const auto portColon = authority.rfind(':');
            host = authority.substr(0, portColon);
            if (portColon != std::string_view::npos)
                port = authority.substr(portColon + 1);
            if (!allOf(host, ""))
                return std::nullopt;
        }
        for (char c : port) {
            if (!isDigit(c))
                return std::nullopt;
        }
        url.hostText = std::string(host);
    }

    if (!allOf(rest, ":@/"))
        return std::nullopt;
    return url;
}

std::optional<std::string> UpdateURL::lowercasedScheme() const
{
    if (!schemeText)
        return std::nullopt;
    std::string lowered = *schemeText;
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

UpdateURL UpdateURL::fromJson(const Json& json)
{
    const auto text = JsonCodec<std::string>::fromJson(json);
    auto url = parse(text);
    if (!url)
        throw JsonError("\"" + text + "\" is not a URL.");
    return *url;
}

} // namespace tarvik
