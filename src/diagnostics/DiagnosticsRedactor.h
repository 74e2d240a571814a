#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// The one redaction of every log text that leaves the computer (the streamed log, the feedback
// attachment): e-mail addresses (encoded, full-width, local and international ones too), queries and
// user information of web and app links, bearer and web tokens, authorization credentials, IP
// addresses, secrets and free text in key-value pairs, sign-in codes, states and session ids,
// serial numbers, positions, ids, hardware addresses, long tokens, home-folder user names, quoted
// text and possessive names become fixed placeholders. A log line's leading timestamp, exactly as
// the log writes it and followed by a blank, is never touched. Safe to call from any thread.
class DiagnosticsRedactor {
public:
    DiagnosticsRedactor() = delete;

    // The most bytes of a line's text (after its timestamp) that are redacted and go out: far
    // more than any line the app writes, and a text the rules take in about a millisecond whatever
    // it holds. A longer line keeps its head, cut at a blank and before a quote it leaves open, so
    // that no piece of a word or quoted text goes out that the rules would not know, and ends in
    // " -- <n> bytes left out --".
    static constexpr std::size_t lineLimit = 8192;

    // The start of `line` that goes out as it is: the log's own timestamp
    // ("2026-01-02T03:04:05.678Z") when a blank follows it; empty otherwise.
    static std::string_view keptPrefix(std::string_view line);

    // Each line of `text` redacted by itself; line feeds (and empty lines) stay where they are.
    static std::string redact(std::string_view text);
};

} // namespace tarvik
