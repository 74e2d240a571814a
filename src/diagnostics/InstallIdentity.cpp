#include "diagnostics/InstallIdentity.h"

#include "foundation/Uuid.h"

#include <algorithm>
#include <string_view>

namespace tarvik {

namespace {

// Unicode White_Space, which includes the line breaks.
bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// The code point of the well-formed sequence at `at` of length `length`.
char32_t codePoint(std::string_view text, std::size_t at, std::size_t length)
{
    static constexpr unsigned char leadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[at]) & leadMasks[length];
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

std::string_view trimmed(std::string_view text)
{
    // From the front: whole sequences while they are white space.
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[begin]));
        if (length == 0 || begin + length > text.size()
            || !std::all_of(text.begin() + begin + 1, text.begin() + begin + length,
                            [](char b) { return isContinuation(static_cast<unsigned char>(b)); })
            || !isWhiteSpace(codePoint(text, begin, length)))
            break;
        begin += length;
    }
    // From the back: find each sequence's lead byte, then test it the same way.
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t lead = end - 1;
        while (lead > begin && end - lead < 4 && isContinuation(static_cast<unsigned char>(text[lead])))
            --lead;
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[lead]));
        if (length != end - lead || !isWhiteSpace(codePoint(text, lead, length)))
            break;
        end = lead;
    }
    return text.substr(begin, end - begin);
}

std::string lowercased(std::string text)
{
    // ASCII only, and not through the process locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::string InstallIdentity::identifier() const
{
    if (auto stored = secureStore->read(key)) {
        auto value = trimmed(*stored);
        if (!value.empty())
            return std::string(value);
    }
    auto made = lowercased(Uuid::random().toString());
    secureStore->write(key, made);
    return made;
}

} // namespace tarvik
