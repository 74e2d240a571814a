/*
 * Decides whether crash reporting may run, and with which address and environment name. make()
 * checks the kind of run first, then trims the DSN, parses it as a URL and tests its scheme, host,
 * user and last path piece; a failure at any step yields nothing. current() feeds it the bundle's
 * values, the launch flags and the process environment. Trimming and splitting work on views, so
 * the caller's text must outlive them.
 */
#include "diagnostics/RideDiagnosticsConfiguration.h"

#include "diagnostics/RunEnvironment.h"
#include "foundation/Bundle.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvik {

namespace {

// Length of the UTF-8 white space or line break character at the start of `text`, or 0. The
// Unicode white space and line separators are included: a DSN pasted from a web page may carry them.
std::size_t leadingSpace(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto c = static_cast<unsigned char>(text[0]);
    // The run 0x09 to 0x0d is tab, line feed, vertical tab, form feed and carriage return.
    if (c == ' ' || (c >= 0x09 && c <= 0x0d))
        return 1;
    // In UTF-8 the first two take two bytes and the rest three, which is why trailingSpace tries
    // just those lengths.
    static constexpr std::string_view wide[] = {
        "\u0085",
        "\u00a0",
        "\u1680",
        "\u2000",
        "\u2001",
        "\u2002",
        "\u2003",
        "\u2004",
        "\u2005",
        "\u2006",
        "\u2007",
        "\u2008",
        "\u2009",
        "\u200a",
        "\u2028",
        "\u2029",
        "\u202f",
        "\u205f",
        "\u3000",
    };
    for (auto w : wide) {
        if (text.starts_with(w))
            return w.size();
    }
    return 0;
}

std::size_t trailingSpace(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto c = static_cast<unsigned char>(text.back());
    if (c == ' ' || (c >= 0x09 && c <= 0x0d))
        return 1;
    // Multi-byte characters: try each of the last one to three bytes as the start of one.
    for (std::size_t n = 2; n <= 3 && n <= text.size(); ++n) {
        // The length must equal n: for the ending " ab" leadingSpace returns 1, a space that is
        // not at the end.
        if (leadingSpace(text.substr(text.size() - n)) == n)
            return n;
    }
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    // Each pass removes one character, and the loop ends at 0, which an empty text gives too. The
    // result still points into the caller's text.
    while (auto n = leadingSpace(text))
        text.remove_prefix(n);
    while (auto n = trailingSpace(text))
        text.remove_suffix(n);
    return text;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Call only after isHex has accepted the character: anything else falls through to the last line
// and gives a meaningless number.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Printable ASCII that may stand in a URL reference, with every '%' starting an escape.
bool isWellFormedUrlText(std::string_view text)
{
    static constexpr std::string_view refused = " \"<>\\^`{|}";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f || refused.find(static_cast<char>(c)) != std::string_view::npos)
            return false;
        // The length test refuses an escape that is cut short: in "a%4" the '%' is at 1, and 1 + 2
        // reaches the size of 3.
        if (c == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
            return false;
    }
    return true;
}

// Expects text that isWellFormedUrlText has accepted, as the digits are not checked again. "%41"
// becomes 4 * 16 + 1 = 65, the letter A.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct UrlParts {
    std::string scheme;
    std::optional<std::string> user;
    std::optional<std::string> host;
    std::string path;
};

// scheme ":" [ "//" [ user [ ":" password ] "@" ] host [ ":" port ] ] path [ "?" query ] [ "#" fragment ]
std::optional<UrlParts> parseUrl(std::string_view text)
{
    if (!isWellFormedUrlText(text))
        return std::nullopt;
    UrlParts parts;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const auto scheme = text.substr(0, colon);
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = scheme[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits and "+-." may not come first: "h2" passes and "2h" does not.
        if (!letter && !(i > 0 && other))
            return std::nullopt;
    }
    parts.scheme = std::string(scheme);
    auto rest = text.substr(colon + 1);
    rest = rest.substr(0, rest.find('#'));
    rest = rest.substr(0, rest.find('?'));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // For "key@host:8080/api/42" the authority is "key@host:8080" and the rest "/api/42"; the
        // steps below then give user "key", host "host" and port "8080".
        const auto authorityEnd = rest.find('/');
        auto authority = rest.substr(0, authorityEnd);
        rest = authorityEnd == std::string_view::npos ? std::string_view {} : rest.substr(authorityEnd);
        // The last '@' ends the user part, so "a@b@host" has the user "a@b". A password after the
        // first ':' is dropped. Decoding waits until after the split, so that an escaped '@' or
        // ':' does not act as a separator.
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            auto userInfo = authority.substr(0, at);
            parts.user = percentDecoded(userInfo.substr(0, userInfo.find(':')));
            authority.remove_prefix(at + 1);
        }
        std::string_view host = authority;
        std::string_view port;
        // A bracketed host, such as an IPv6 address, has colons of its own, so the port is sought
        // only after the ']'. The brackets stay in the host.
        if (authority.starts_with('[')) {
            const auto close = authority.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            host = authority.substr(0, close + 1);
            auto after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':')
                    return std::nullopt;
                port = after.substr(1);
            }
        } else if (auto portColon = authority.rfind(':'); portColon != std::string_view::npos) {
            host = authority.substr(0, portColon);
            port = authority.substr(portColon + 1);
        }
        for (char c : port) {
            if (c < '0' || c > '9')
                return std::nullopt;
        }
        parts.host = percentDecoded(host);
    }
    parts.path = percentDecoded(rest);
    return parts;
}

// A whole number in 64 bits with an optional sign, as the platform's integer parsing reads it.
bool isInteger(std::string_view text)
{
    // from_chars accepts a minus but no plus, so the plus is removed here; without the second test
    // "+-5" would pass as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return false;
    }
    if (text.empty() || text[0] == '+')
        return false;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests are needed: "12a" parses without an error but stops at the 'a', while
    // 9223372036854775808, one above the largest value, reaches the end with an error.
    return error == std::errc() && end == text.data() + text.size();
}

std::string_view lastPathPiece(std::string_view path)
{
    // Slashes at the end do not count: "/api/42/" gives "42". A path of slashes alone gives an
    // empty piece, which isInteger refuses.
    while (path.ends_with('/'))
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::optional<RideDiagnosticsConfiguration> RideDiagnosticsConfiguration::make(const std::optional<std::string>& dsn,
                                                                               bool isDebug, const ReviewFlags& flags, const std::map<std::string, std::string>& environment, bool isFeedbackSubmission)
{
    // Stands before the debug rule, so that neither the debug switch nor a feedback submission can
    // get past it. The switch given as a UI-test name makes this a review run and ends here as
    // well.
    if (RunEnvironment::isTest(environment) || flags.isReviewRun())
        return std::nullopt;
    if (isDebug && !isFeedbackSubmission && !flags.hasSwitch(ReviewFlags::crashReporterDebugOption))
        return std::nullopt;
    if (!dsn)
        return std::nullopt;
    const auto text = trimmed(*dsn);
    const auto url = parseUrl(text);
    if (!url)
        return std::nullopt;
    // The comparison is exact, so "HTTPS" parses as a scheme but is refused.
    if (url->scheme != "https" && url->scheme != "http")
        return std::nullopt;
    if (!url->host || url->host->empty() || !url->user || url->user->empty())
        return std::nullopt;
    if (!isInteger(lastPathPiece(url->path)))
        return std::nullopt;
    // The trimmed text is stored as written, not rebuilt from the decoded parts, so its escapes,
    // port and query remain.
    return RideDiagnosticsConfiguration {std::string(text), isDebug ? "development" : "production"};
}

std::optional<RideDiagnosticsConfiguration> RideDiagnosticsConfiguration::current(bool forFeedback)
{
    const Bundle& bundle = Bundle::main();
    return make(bundle.string("SentryDSN"), bundle.flag("TarvikDebugBuild"), ReviewFlags::current(),
                RunEnvironment::processEnvironment(), forFeedback);
}

} // namespace tarvik
