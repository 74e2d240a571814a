#include "diagnostics/InstallIdentity.h"

#include "foundation/Utf8.h"
#include "foundation/Uuid.h"

#include <string_view>

namespace tarvik {

namespace {

// Unicode white space (line breaks included) cut from both ends, whole sequences only.
std::string_view trimmed(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Utf8Sequence sequence = utf8SequenceAt(text, begin);
        if (!sequence.valid || !isUnicodeWhiteSpace(sequence.codePoint))
            break;
        begin += sequence.length;
    }
    // From the back: find each sequence's lead byte, then test it the same way.
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t lead = end - 1;
        while (lead > begin && end - lead < 4 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
            --lead;
        const Utf8Sequence sequence = utf8SequenceAt(text, lead);
        if (!sequence.valid || sequence.length != end - lead || !isUnicodeWhiteSpace(sequence.codePoint))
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
