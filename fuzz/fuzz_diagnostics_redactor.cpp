// Fuzz target: the redaction of log text before it leaves the computer. Lines stay lines, text
// stays text, and no e-mail address survives outside a log line's own timestamp.
#include "FuzzInput.h"
#include "diagnostics/DiagnosticsRedactor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool validUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        }
        i += length;
    }
    return true;
}

// Whether `text` holds what the e-mail rule takes for an address: a local part, "@", and a domain
// with a dot followed by two letters or more.
bool holdsAddress(std::string_view text)
{
    const auto local = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c && std::strchr("._%+-", c)); };
    const auto domain = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; };
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        if (at == 0 || !local(text[at - 1]))
            continue;
        std::size_t end = at + 1;
        while (end < text.size() && domain(text[end]))
            ++end;
        for (std::size_t dot = at + 2; dot < end; ++dot) {
            std::size_t letters = 0;
            while (dot + 1 + letters < end && std::isalpha(static_cast<unsigned char>(text[dot + 1 + letters])))
                ++letters;
            if (text[dot] == '.' && letters >= 2)
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::DiagnosticsRedactor;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string redacted = DiagnosticsRedactor::redact(text);
    if (std::count(redacted.begin(), redacted.end(), '\n') != std::count(text.begin(), text.end(), '\n'))
        tarvik::fuzz::fail("redaction moved, joined or split lines");
    if (validUtf8(text) && !validUtf8(redacted))
        tarvik::fuzz::fail("redaction of text wrote bytes that are not UTF-8");
    std::string_view rest(redacted);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Only the log's own timestamp before its blank goes out as it came.
        line.remove_prefix(DiagnosticsRedactor::keptPrefix(line).size());
        if (holdsAddress(line)) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
            tarvik::fuzz::fail("an e-mail address survived redaction");
        }
    }
    return 0;
}
