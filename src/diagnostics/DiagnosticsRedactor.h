#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// The one redaction of every log text that leaves the computer (the streamed log, the feedback
// attachment): e-mail addresses (percent-encoded, local and international ones too), queries and
// user information of web and app links, bearer and web tokens, authorization credentials, IP
// addresses, secrets and free text in key-value pairs, sign-in codes, states and session ids,
// serial numbers, positions, ids, hardware addresses, long tokens, home-folder user names, quoted
// text and possessive names become fixed placeholders. A log line's leading timestamp is never
// touched. Safe to call from any thread.
class DiagnosticsRedactor {
public:
    DiagnosticsRedactor() = delete;

    // Each line of `text` redacted by itself; line feeds (and empty lines) stay where they are.
    static std::string redact(std::string_view text);
};

} // namespace tarvik
