#include "diagnostics/DiagnosticsRedactor.h"

#include "diagnostics/DiagnosticsExport.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

namespace {

// A single pass over the text's code units (the scans look only at ASCII, so UTF-16 and UTF-8
// give the same answer) that must find something before the rule's pattern runs.
enum class Run { token, hexCode, digits };

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool found(Run run, const icu::UnicodeString& text)
{
    const int32_t n = text.length();
    switch (run) {
    case Run::token: {
        int32_t length = 0;
        for (int32_t i = 0; i < n; ++i) {
            const char16_t c = text.charAt(i);
            length = isAsciiLetter(c) || isAsciiDigit(c) || c == u'+' || c == u'_' || c == u'-' ? length + 1 : 0;
            if (length >= 32)
                return true;
        }
        return false;
    }
    case Run::hexCode: {
        int32_t i = 0;
        while (i < n) {
            int32_t length = 0;
            bool digit = false;
            bool letter = false;
            while (i < n) {
                const char16_t c = text.charAt(i);
                if (isAsciiDigit(c))
                    digit = true;
                else if (c >= u'A' && c <= u'F')
                    letter = true;
                else
                    break;
                ++length;
                ++i;
            }
            if (length >= 4 && length <= 12 && digit && letter)
                return true;
            ++i;
        }
        return false;
    }
    case Run::digits: {
        int32_t length = 0;
        for (int32_t i = 0; i < n; ++i) {
            length = isAsciiDigit(text.charAt(i)) ? length + 1 : 0;
            if (length >= 5)
                return true;
        }
        return false;
    }
    }
    return false;
}

struct Rule {
    std::unique_ptr<icu::RegexPattern> regex;
    icu::UnicodeString templateText;
    std::vector<std::string> needs; // lower case, matched against the lowered line's UTF-8 bytes
    std::optional<Run> run;
};

Rule rule(const char* pattern, const char* templateText, bool caseInsensitive, std::vector<std::string> needs,
          std::optional<Run> run = std::nullopt)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError where {};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(pattern), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, where, status));
    if (U_FAILURE(status) || !compiled) {
        // A broken pattern is a programming error; going on would send text unredacted.
        std::fprintf(stderr, "redaction pattern does not compile: %s\n", pattern);
        std::abort();
    }
    return {std::move(compiled), icu::UnicodeString::fromUTF8(templateText), std::move(needs), run};
}

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> list = [] {
        std::vector<Rule> r;
        r.push_back(rule(R"re(\b(https?|wss?)://(?:[^\s/@]+@)?([^\s/?#]+)([^\s?#]*)[?#]\S*)re", "$1://$2$3?<redacted>",
                         true, {"://"}));
        // The app's own links (and any other scheme's) carry codes and states in their queries.
        r.push_back(rule(R"re(\b([A-Za-z][A-Za-z0-9+.-]*)://(?:[^\s/@?#]+@)?([^\s?#]*)[?#]\S*)re", "$1://$2?<redacted>", false,
                         {"://"}));
        // The app's links written without "//" ("tarvik:auth?code=..."), as a link handler may hand them on.
        r.push_back(rule(R"re(\b(tarvik):(?!//)([^\s?#]*)[?#]\S*)re", "$1:$2?<redacted>", true, {"tarvik:"}));
        // User information of any scheme's address (ftp://user:pw@host too).
        r.push_back(rule(R"re(\b([A-Za-z][A-Za-z0-9+.-]*)://[^\s/@]+@)re", "$1://", false, {"://"}));
        // Also where the "@" is percent-encoded (once or twice), on a host without a dot
        // (anna@localhost), and in addresses of any script.
        r.push_back(rule(R"re([\p{L}\p{N}._%+-]+(?:@|%(?:25)?40)[\p{L}\p{N}](?:[\p{L}\p{N}.-]*[\p{L}\p{N}])?)re", "<email>", true,
                         {"@", "%40", "%2540"}));
        r.push_back(rule(R"re(\bBearer[ \t]+[A-Za-z0-9._~+/=-]+)re", "Bearer <token>", true, {"bearer"}));
        // Whatever the scheme of an authorization header (Basic, Digest, ...), its credential goes.
        r.push_back(rule(R"re(\b((?:proxy-)?authorization[ \t]*[=:][ \t]*)([A-Za-z][A-Za-z0-9-]*)[ \t]+("[^"]*"|[^\s,;&]+))re",
                         "$1$2 <token>", true, {"authorization"}));
        r.push_back(rule(R"re(\beyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+)re", "<token>", false, {"eyj"}));
        r.push_back(rule(
            R"re(\b(access_token|refresh_token|id_token|token|api_?key|key|secret|password|passwd|pwd|auth|authorization|session|sig|signature|client_secret)([ \t]*[=:][ \t]*)("[^"]*"|'[^']*'|[^\s,;&]+))re",
            "$1$2<redacted>", true, {"token", "key", "secret", "pass", "pwd", "auth", "session", "sig"}));
        // Sign-in codes, states and session ids written as bare pairs. The app's own error codes and
        // states (a short number, a lower-case word) stay: support reads them.
        r.push_back(rule(
            R"re(\b((?i:code|state|sid)[ \t]*=[ \t]*)(?!(?:[a-z_]{1,24}|\d{1,4})(?=[\s,;&:)\]}]|$))("[^"]*"|'[^']*'|[^\s,;&]+))re",
            "$1<redacted>", false, {"code", "state", "sid"}));
        // A secret written after its name with only a space: taken when it looks like a value (a
        // digit, a sign other than a sentence's stop, a capital inside: case matters there, so only the
        // names are read without it), so "key pressed" stays.
        r.push_back(rule(
            R"re(\b((?i:access_token|refresh_token|id_token|client_secret|token|api[_-]?key|key|secret|password|passwd|pwd))([ \t]+)("[^"]*"|(?=[^\s,;&]*?(?:[0-9+/=_~-]|\.(?=[^\s,;&])|[^\s,;&]\p{Lu}))[^\s,;&]+))re",
            "$1$2<redacted>", false, {"token", "key", "secret", "pass", "pwd"}));
        r.push_back(rule(R"re(\b(name|user|username|rider|note|notes|title|comment|description|message)=("[^"]*"|'[^']*'|[^\s,;&]+))re",
                         "$1=<text>", true,
                         {"name=", "user=", "rider=", "note=", "notes=", "title=", "comment=", "description=", "message="}));
        r.push_back(rule(R"re(\b(serial|serial_number|sn|s/n)([ \t]*[=:#][ \t]*)[^\s,;]+)re", "$1$2<serial>", true,
                         {"serial", "sn", "s/n"}));
        r.push_back(rule(R"re(\b(lat|lon|lng|latitude|longitude)([ \t]*[=:][ \t]*)-?\d+(\.\d+)?)re", "$1$2<gps>", true,
                         {"lat", "lon", "lng"}));
        r.push_back(rule(R"re(-?\d{1,2}\.\d{3,}[ \t]*,[ \t]*-?\d{1,3}\.\d{3,})re", "<gps>", false, {","}));
        r.push_back(rule(R"re(\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\b)re", "<id>",
                         false, {"-"}));
        r.push_back(rule(R"re(\b(?:[0-9A-Fa-f]{2}[:-]){5}[0-9A-Fa-f]{2}\b)re", "<mac>", false, {":", "-"}));
        // IP addresses: four dotted numbers (not part of a longer dotted run), and IPv6 written in
        // full or shortened with "::" (not a C++ name's "::").
        r.push_back(rule(R"re((?<![\w.])(?:\d{1,3}\.){3}\d{1,3}(?!\.?\w))re", "<ip>", false, {"."}));
        r.push_back(rule(
            R"re((?<![\w:.])(?:(?:[0-9A-Fa-f]{1,4}:){7}[0-9A-Fa-f]{1,4}|[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4}){0,5}::(?:[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4}){0,5})?|::[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4}){0,5})(?:%\w+)?(?![\w:]))re",
            "<ip>", false, {":"}));
        r.push_back(rule(R"re(\bant:[0-9A-Za-z:]+)re", "ant:<id>", false, {"ant:"}));
        r.push_back(rule(R"re(\b[A-Za-z0-9+_-]{32,}={0,2})re", "<token>", false, {}, Run::token));
        r.push_back(rule(R"re((/Users/|/home/|/media/|/srv/users/|\\Users\\)[^/\\\s]+)re", "$1<user>", false,
                         {"users", "home", "media"}));
        r.push_back(rule(R"re("[^"]*")re", "\"<text>\"", false, {"\""}));
        // A single-quoted value (JSON as some tools write it): where a value begins, up to the quote that
        // no letter follows (so "'Ana's bike'" goes whole); a key before its colon stays.
        r.push_back(rule(R"re(([:=\[,{(][ \t]*)'(?:[^'\n]|'(?=\p{L}))*'(?![ \t]*:))re", "$1'<text>'", false, {"'"}));
        r.push_back(rule("\u201C[^\u201D]*\u201D", "\u201C<text>\u201D", false, {"\u201C"}));
        r.push_back(rule(R"re(\b\p{Lu}[\p{L}-]+['’]s\b)re", "<name>'s", false, {"'s", "\u2019s"}));
        r.push_back(rule(R"re(([A-Z0-9][ \t])(?=[0-9A-F]*[0-9])(?=[0-9A-F]*[A-F])[0-9A-F]{4,12}\b)re", "$1<serial>", false, {},
                         Run::hexCode));
        r.push_back(rule(R"re(([ \t])\d{5,}(?=\s|$))re", "$1<serial>", false, {}, Run::digits));
        return r;
    }();
    return list;
}

std::string redactLine(std::string_view line)
{
    std::string_view prefix;
    std::string_view body = line;
    const auto space = line.find(' ');
    if (space != std::string_view::npos && DiagnosticsExport::time(line)) {
        prefix = line.substr(0, space);
        body = line.substr(space);
    }
    icu::UnicodeString current = icu::UnicodeString::fromUTF8(icu::StringPiece(body.data(), static_cast<int32_t>(body.size())));
    std::string lowered;
    icu::UnicodeString(current).toLower().toUTF8String(lowered);

    for (const Rule& r : rules()) {
        if (r.run) {
            if (!found(*r.run, current))
                continue;
        } else if (!r.needs.empty()) {
            bool any = false;
            for (const auto& needle : r.needs)
                any = any || lowered.find(needle) != std::string::npos;
            if (!any)
                continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString replaced;
        {
            std::unique_ptr<icu::RegexMatcher> matcher(r.regex->matcher(current, status));
            if (U_SUCCESS(status))
                replaced = matcher->replaceAll(r.templateText, status);
        }
        // A rule that could not run must not let its match through: the whole body goes.
        current = U_SUCCESS(status) ? replaced : icu::UnicodeString(u" <redacted>");
    }
    std::string result(prefix);
    current.toUTF8String(result);
    return result;
}

} // namespace

std::string DiagnosticsRedactor::redact(std::string_view text)
{
    if (text.find('\n') == std::string_view::npos)
        return redactLine(text);
    std::string result;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        result += redactLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

} // namespace tarvik
