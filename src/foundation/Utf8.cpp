/*
 * Decodes, checks and writes UTF-8, with utf8SequenceAt as the one place that judges whether a
 * sequence is well formed. nextCodePoint advances by the length found there, isValidUtf8 stops at
 * the first invalid sequence, and decodeUtf8Lossy re-encodes the decoded code points through
 * appendUtf8.
 */
#include "foundation/Utf8.h"

namespace tarvik {

Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t value = 0;
    // The valid range of the second byte narrows for some leads (no overlongs, no surrogates,
    // nothing above U+10FFFF); the others take 0x80-0xBF.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        // Continuation bytes and the leads 0xC0, 0xC1 and 0xF5 to 0xFF end here; the default
        // result is an invalid sequence of one byte.
        return {};
    }
    std::size_t i = at + 1;
    for (std::size_t k = 1; k < length; ++k, ++i) {
        const unsigned char low = k == 1 ? secondLow : 0x80;
        const unsigned char high = k == 1 ? secondHigh : 0xBF;
        // The offending byte is left out of the length, so decoding resumes on it. In E2 82 'x'
        // the length is 2 and the 'x' survives.
        if (i >= text.size() || byte(i) < low || byte(i) > high)
            return {replacementCharacter, i - at, false};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length, true};
}

char32_t nextCodePoint(std::string_view text, std::size_t& index)
{
    const Utf8Sequence sequence = utf8SequenceAt(text, index);
    // The length is at least one even for invalid input, so loops built on this call come to an
    // end.
    index += sequence.length;
    return sequence.codePoint;
}

bool isUnicodeWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Expects a Unicode scalar value, which is what nextCodePoint returns. U+00E9 becomes C3 A9: the
// upper bits go into the lead and the low six into the continuation byte.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Sequence sequence = utf8SequenceAt(bytes, i);
        if (!sequence.valid) return false;
        i += sequence.length;
    }
    return true;
}

std::string decodeUtf8Lossy(std::string_view bytes)
{
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    // U+FFFD takes three bytes, so replacing a single bad byte lengthens the text; the extra room
    // covers four such bytes before the string has to grow.
    out.reserve(bytes.size() + 8);
    std::size_t i = 0;
    while (i < bytes.size()) appendUtf8(out, nextCodePoint(bytes, i));
    return out;
}

} // namespace tarvik
