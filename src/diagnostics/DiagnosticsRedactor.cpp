#include "diagnostics/DiagnosticsRedactor.h"

#include "diagnostics/DiagnosticsExport.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

namespace {

// A single pass over the text's code units (the scans look only at ASCII, so UTF-16 and UTF-8
// give the same answer) that must find something before the rule's pattern runs.
enum class Run { token,
                 hexCode,
                 digits };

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
        // Possessive runs: each can end only where it ends (its class holds nothing that could
        // stand in for what follows), so taking characters back one at a time found nothing and
        // cost the square of a long link's length. A path ends at the next link's "://" (that
        // link is tried in turn), so that links over and over are not each walked to the end,
        // and a scheme is at most 32 characters, so that a long dotted run before "://" is walked
        // at most 32 characters from each place in it; a longer run before "://" gives its last
        // 32 as the scheme, so the link's query still goes.
        r.push_back(rule(R"re(\b(https?|wss?)://(?:[^\s/@]++@)?([^\s/?#]++)((?:[^\s?#:]|:(?!//))*+)[?#]\S*)re", "$1://$2$3?<redacted>",
                         true, {"://"}));
        // The app's own links (and any other scheme's) carry codes and states in their queries.
        r.push_back(rule(R"re(([A-Za-z][A-Za-z0-9+.-]{0,31}+)://(?:[^\s/@?#]++@)?((?:[^\s?#:]|:(?!//))*+)[?#]\S*)re", "$1://$2?<redacted>", false,
                         {"://"}));
        // The app's links written without "//" ("tarvik:auth?code=..."), as a link handler may hand them on.
        r.push_back(rule(R"re(\b(tarvik):(?!//)((?:[^\s?#t]|t(?!arvik:))*+)[?#]\S*)re", "$1:$2?<redacted>", true, {"tarvik:"}));
        // User information of any scheme's address (ftp://user:pw@host too).
        r.push_back(rule(R"re(([A-Za-z][A-Za-z0-9+.-]{0,31}+)://[^\s/@]++@)re", "$1://", false, {"://"}));
        // Also where the "@" is percent-encoded (any number of times), written full-width or as an
        // HTML character reference, on a host without a dot (anna@localhost), on one a dot, a
        // hyphen or an underscore begins or holds, and in addresses of any script. A local part
        // begins only where a run of its characters begins, or where the last address ended:
        // tried inside the run too, a long one cost the square of its length.
        r.push_back(rule(
            R"re((?:\G|(?<![\p{L}\p{N}._%+-]))[\p{L}\p{N}._%+-]+(?:@|\x{FF20}|\x{FE6B}|%(?:25)*40|%(?:25)*u0040|(?:&|&amp;)(?:#0*64;|#x0*40;|commat;)|\\u0040|\\x40)[\p{L}\p{N}._-]*[\p{L}\p{N}])re",
            "<email>", true, {"@", "%40", "2540", "%u0040", "\uFF20", "\uFE6B", "&#", "&commat;", "amp;#", "amp;commat;", "\\u0040", "\\x40"}));
        r.push_back(rule(R"re(\bBearer[ \t]+[A-Za-z0-9._~+/=-]+)re", "Bearer <token>", true, {"bearer"}));
        // Whatever the scheme of an authorization header (Basic, Digest, ...), its credential goes.
        r.push_back(rule(R"re(\b((?:proxy-)?authorization[ \t]*[=:][ \t]*)([A-Za-z][A-Za-z0-9-]*)[ \t]+("[^"]*"|[^\s,;&]+))re",
                         "$1$2 <token>", true, {"authorization"}));
        // A web token begins where a run of its characters begins, and each run is walked once:
        // tried at every "eyJ" inside a run, a long one cost the square of its length.
        // Also after a short prefix joined by "-" or "_" ("x-eyJ...", "_eyJ...").
        r.push_back(rule(R"re((?<![A-Za-z0-9_-])(?:[A-Za-z0-9]{0,8}+[_-])?eyJ[A-Za-z0-9_-]++\.[A-Za-z0-9_-]++\.[A-Za-z0-9_-]++)re", "<token>", false, {"eyj"}));
        // A cookie header's whole value: every pair in it may be a session.
        r.push_back(rule(R"re(\b((?:set-)?cookie[ \t]*[=:][ \t]*)\S.*)re", "$1<redacted>", true, {"cookie"}));
        r.push_back(rule(
            R"re(\b(access_token|refresh_token|id_token|token|api_?key|key|secret|password|passwd|pass|pwd|passcode|otp|auth|authorization|session|session[_-]?id|jsessionid|sig|signature|client_secret)([ \t]*[=:][ \t]*)("[^"]*"|'[^']*'|[^\s,;&]+))re",
            "$1$2<redacted>", true, {"token", "key", "secret", "pass", "pwd", "otp", "auth", "session", "sig"}));
        // Names of secrets in camel case (resetToken, apiSecret, accessToken) and a PIN.
        r.push_back(rule(R"re(\b([a-z][A-Za-z0-9]*(?:Token|Secret|Password|Passwd|Pin)|(?i:pin))([ \t]*[=:][ \t]*)("[^"]*"|'[^']*'|[^\s,;&]+))re",
                         "$1$2<redacted>", false, {"token", "secret", "passw", "pin"}));
        // Sign-in codes, states and session ids written as bare pairs, with "=" or ":". The app's own
        // error codes and states (a short number, a lower-case word, after a colon a capitalised
        // one too, as in "state: No space left") stay: support reads them.
        r.push_back(rule(
            R"re(\b((?:[a-z]++(?:Code|State|Sid)|[a-z]++[_-](?i:code|state|sid)|(?i:code|state|sid))(?:[ \t]*=[ \t]*(?!(?:[a-z_]{1,24}|\d{1,4})(?=[\s,;&:)\]}]|$))|[ \t]*:[ \t]*(?!(?:[A-Z]?[a-z_]{1,24}|\d{1,4})(?=[\s,;&:)\]}]|$))))("[^"]*"|'[^']*'|[^\s,;&]+))re",
            "$1<redacted>", false, {"code", "state", "sid"}));
        // A secret written after its name with only a space: taken when it looks like a value (a
        // digit, a sign other than a sentence's stop, a capital inside: case matters there, so only the
        // names are read without it), so "key pressed" stays.
        r.push_back(rule(
            R"re(\b((?i:access_token|refresh_token|id_token|client_secret|token|api[_-]?key|key|secret|password|passwd|pwd))([ \t]+)("[^"]*"|'[^']*'|(?=[^\s,;&]*?(?:[0-9+/=_~-]|\.(?=[^\s,;&])|[^\s,;&]\p{Lu}))[^\s,;&]+))re",
            "$1$2<redacted>", false, {"token", "key", "secret", "pass", "pwd"}));
        // A code handed to the rider, after the word "code" and a blank: capitals with digits.
        r.push_back(rule(R"re(\b((?i:code)[ \t]+)(?=[A-Z0-9]*[0-9])(?=[A-Z0-9]*[A-Z])[A-Z0-9]{6,}+\b)re", "$1<redacted>", false, {"code"}));
        // Also with the "=" percent-encoded, as in a query handed on inside another.
        r.push_back(rule(R"re((?:\b|(?<=%26|%3F|%3f))(name|user|username|logname|rider|note|notes|title|comment|description|message)(=|%3[Dd])("[^"]*"|'[^']*'|[^\s,;&]+))re",
                         "$1$2<text>", true,
                         {"name=", "user=", "logname=", "rider=", "note=", "notes=", "title=", "comment=", "description=", "message=", "%3d"}));
        r.push_back(rule(R"re(\b(serial|serial_number|sn|s/n)([ \t]*[=:#][ \t]*)[^\s,;]+)re", "$1$2<serial>", true,
                         {"serial", "sn", "s/n"}));
        r.push_back(rule(R"re(\b(lat|lon|lng|latitude|longitude)([ \t]*[=:][ \t]*|[ \t]+)-?\d+(\.\d+)?)re", "$1$2<gps>", true,
                         {"lat", "lon", "lng"}));
        // Either order (a longitude of three digits first), with a comma, a semicolon or, with four
        // decimals or more, a blank between.
        r.push_back(rule(R"re((?<![\w.])-?\d{1,3}\.(?:\d{3,}[ \t]*[,;][ \t]*-?\d{1,3}\.\d{3,}|\d{4,}[ \t]+-?\d{1,3}\.\d{4,})(?![\w.]))re", "<gps>", false, {}));
        r.push_back(rule(R"re(\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\b)re", "<id>",
                         false, {"-"}));
        r.push_back(rule(R"re(\b(?:[0-9A-Fa-f]{2}[:-]){5}[0-9A-Fa-f]{2}\b)re", "<mac>", false, {":", "-"}));
        // Written with dots: in pairs, or in three groups of four.
        r.push_back(rule(R"re(\b(?:(?:[0-9A-Fa-f]{2}\.){5}[0-9A-Fa-f]{2}|[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4})\b(?!\.\w))re", "<mac>", false, {"."}));
        // Twelve hex digits alone, digits and letters mixed: an address written without separators.
        r.push_back(rule(R"re((?<![0-9A-Za-z])(?=[0-9A-Fa-f]{0,11}[0-9])(?=[0-9A-Fa-f]{0,11}[A-Fa-f])[0-9A-Fa-f]{12}(?![0-9A-Za-z]))re", "<mac>", false, {}));
        // IP addresses: four dotted numbers (not part of a longer dotted run), and IPv6 written in
        // full or shortened with "::" (not a C++ name's "::").
        r.push_back(rule(R"re((?<![\w.])(?:\d{1,3}\.){3}\d{1,3}(?!\.?\w))re", "<ip>", false, {"."}));
        r.push_back(rule(
            R"re((?<![\w:.])(?:(?:[0-9A-Fa-f]{1,4}:){7}[0-9A-Fa-f]{1,4}|[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4}){0,5}::(?:[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4}){0,5})?|::[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4}){0,5})(?:%\w+)?(?![\w:]))re",
            "<ip>", false, {":"}));
        r.push_back(rule(R"re(\bant:[0-9A-Za-z:]+)re", "ant:<id>", false, {"ant:"}));
        r.push_back(rule(R"re(\b[A-Za-z0-9+_-]{32,}={0,2})re", "<token>", false, {}, Run::token));
        // Home folders under any root (/home2/anna, /var/home/anna), root's own, and a user's
        // home written with a tilde.
        r.push_back(rule(R"re((/Users/|/home\d*/|/media/|/srv/users/|\\Users\\)[^/\\\s]+)re", "$1<user>", false,
                         {"users", "home", "media"}));
        r.push_back(rule(R"re((?<![\w.~/-])/root(?=/|\s|$))re", "/<user>", false, {"/root"}));
        r.push_back(rule(R"re((?<![\w~])~[\p{L}_][\p{L}\p{N}._-]*+/)re", "~<user>/", false, {"~"}));
        r.push_back(rule(R"re("[^"]*")re", "\"<text>\"", false, {"\""}));
        // A single-quoted value (JSON as some tools write it): where a value begins, up to the quote that
        // no letter follows (so "'Ana's bike'" goes whole); a key before its colon stays.
        r.push_back(rule(R"re(([:=\[,{(][ \t]*)'(?:[^'\n]|'(?=\p{L}))*'(?![ \t]*:))re", "$1'<text>'", false, {"'"}));
        // Up to the closing quote or the next opening one, so each opening quote is walked once.
        r.push_back(rule("\u201C[^\u201C\u201D]*+\u201D", "\u201C<text>\u201D", false, {"\u201C"}));
        r.push_back(rule(R"re(\b\p{Lu}[\p{L}-]+['’]s\b)re", "<name>'s", false, {"'s", "\u2019s"}));
        r.push_back(rule(R"re(([A-Z0-9][ \t])(?=[0-9A-F]*[0-9])(?=[0-9A-F]*[A-F])[0-9A-F]{4,12}\b)re", "$1<serial>", false, {},
                         Run::hexCode));
        r.push_back(rule(R"re(([ \t])\d{5,}(?=\s|$))re", "$1<serial>", false, {}, Run::digits));
        return r;
    }();
    return list;
}

bool isLetterByte(char c)
{
    // Any byte of a character beyond ASCII may be a letter's.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// Whether `head` ends inside a quoted text that the quote rules take only closed: straight
// double quotes, curly ones, or a single-quoted value (after one of ":=[,{(" and blanks, closed by
// a quote that no letter follows). Where it does, `*open` is where that text begins.
bool endsInQuote(std::string_view head, std::size_t* open)
{
    if (std::count(head.begin(), head.end(), '"') % 2 != 0) {
        *open = head.rfind('"');
        return true;
    }
    const auto curly = head.rfind("\u201C");
    if (curly != std::string_view::npos && head.find("\u201D", curly) == std::string_view::npos) {
        *open = curly;
        return true;
    }
    // Single-quoted values from the last: one that no quote after it can close is open, and so is
    // one before it that nothing closes up to there.
    bool found = false;
    bool closed = false;
    for (auto quote = head.rfind('\''); quote != std::string_view::npos && !closed;
         quote = quote > 0 ? head.rfind('\'', quote - 1) : std::string_view::npos) {
        auto before = quote;
        while (before > 0 && (head[before - 1] == ' ' || head[before - 1] == '\t'))
            --before;
        if (before > 0 && std::string_view(":=[,{(").find(head[before - 1]) != std::string_view::npos) {
            *open = quote;
            found = true;
            continue;
        }
        closed = quote + 1 == (found ? *open : head.size()) || !isLetterByte(head[quote + 1]);
    }
    return found;
}

// The head of a body longer than the limit: up to the last blank within it (no word goes out cut:
// a token's head, an address's local part), short of a quoted text it would leave open and of a
// last word that ends in a comma (the first half of a pair of coordinates).
std::string_view headOf(std::string_view body)
{
    std::string_view head = body.substr(0, DiagnosticsRedactor::lineLimit + 1);
    const auto blank = head.find_last_of(" \t");
    head = head.substr(0, blank == std::string_view::npos ? 0 : blank);
    if (!head.empty() && head.back() == ',') {
        const auto last = head.find_last_of(" \t");
        head = head.substr(0, last == std::string_view::npos ? 0 : last);
    }
    // Each round cuts at one kind of quote, which may leave another kind open; a head that still
    // ends in one after a few goes whole.
    std::size_t open = 0;
    for (int round = 0; round < 8; ++round) {
        if (!endsInQuote(head, &open))
            return head;
        head = head.substr(0, open);
        while (!head.empty() && (head.back() == ' ' || head.back() == '\t'))
            head.remove_suffix(1);
    }
    return {};
}

std::string redactLine(std::string_view line)
{
    const std::string_view prefix = DiagnosticsRedactor::keptPrefix(line);
    std::string_view body = line.substr(prefix.size());
    // The rules run over a bounded text: some take time that grows faster than the line.
    std::size_t leftOut = 0;
    if (body.size() > DiagnosticsRedactor::lineLimit) {
        const std::string_view head = headOf(body);
        leftOut = body.size() - head.size();
        body = head;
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
    if (leftOut > 0)
        result += " -- " + std::to_string(leftOut) + " bytes left out --";
    return result;
}

} // namespace

std::string_view DiagnosticsRedactor::keptPrefix(std::string_view line)
{
    // Exactly "2026-01-02T03:04:05.678Z" and a blank: anything else there is redacted like the rest.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (line.size() <= shape.size() || line[shape.size()] != ' ')
        return {};
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == 'd' ? !digit : line[i] != shape[i])
            return {};
    }
    if (!DiagnosticsExport::time(line))
        return {};
    return line.substr(0, shape.size());
}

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
