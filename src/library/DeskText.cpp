/*
 * Brings UTF-8 text into a form that can be compared, and finds where search words start in it.
 * The matching functions decode with scalars(), work by index and, where they return text, encode
 * with utf8(), so a cut never falls inside a multi-byte character. matches() folds its text itself
 * and snippet() builds on its ranges, while startsWords() expects a name already folded. No state
 * is kept between calls.
 */
#include "library/DeskText.h"

#include "foundation/Utf8.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace tarvik::DeskText {

std::u32string scalars(std::string_view text)
{
    std::u32string out;
    std::size_t index = 0;
    while (index < text.size())
        out.push_back(nextCodePoint(text, index));
    return out;
}

std::string utf8(std::u32string_view scalars)
{
    std::string out;
    for (const char32_t c : scalars)
        appendUtf8(out, c);
    return out;
}

std::string fold(std::string_view text)
{
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The root locale keeps the result independent of the system language; Turkish rules would
    // lower "I" to a dotless i.
    unicode.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    // If the normalizer is not available, the text goes on lower-cased but not decomposed.
    if (U_SUCCESS(status))
        unicode = nfd->normalize(unicode, status);
    std::u32string kept;
    for (int32_t i = 0; i < unicode.length();) {
        const UChar32 c = unicode.char32At(i);
        i += U16_LENGTH(c);
        // After decomposition "ž" is "z" plus a combining caron, and dropping the caron leaves
        // "z".
        if (u_charType(c) != U_NON_SPACING_MARK)
            kept.push_back(static_cast<char32_t>(c));
    }
    return utf8(kept);
}

bool isLetterOrNumber(char32_t c)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> out;
    std::u32string current;
    for (const char32_t c : scalars(text)) {
        if (isLetterOrNumber(c)) {
            current.push_back(c);
        } else if (!current.empty()) {
            out.push_back(utf8(current));
            current.clear();
        }
    }
    if (!current.empty())
        out.push_back(utf8(current));
    return out;
}

std::vector<Range> matches(const std::vector<std::string>& words, std::string_view text)
{
    const std::u32string original = scalars(text);
    const std::u32string folded = scalars(fold(text));
    // Ranges found in the folded text are used as positions in the original, which holds only
    // while both have the same length.
    if (folded.size() != original.size() || words.empty())
        return {};
    // One mark per scalar merges overlapping and touching hits: "th" and "thr" on "threshold" give
    // the one range {0, 3}.
    std::vector<bool> marks(folded.size(), false);
    for (const auto& word : words) {
        const std::u32string w = scalars(word);
        if (w.empty() || w.size() > folded.size())
            continue;
        for (std::size_t i = 0; i + w.size() <= folded.size(); ++i) {
            if (i > 0 && isLetterOrNumber(folded[i - 1]))
                continue;
            if (folded.compare(i, w.size(), w) == 0)
                std::fill(marks.begin() + static_cast<std::ptrdiff_t>(i),
                          marks.begin() + static_cast<std::ptrdiff_t>(i + w.size()), true);
        }
    }
    std::vector<Range> ranges;
    for (std::size_t i = 0; i < marks.size();) {
        if (!marks[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < marks.size() && marks[end])
            ++end;
        ranges.emplace_back(i, end);
        i = end;
    }
    return ranges;
}

std::optional<std::string> snippet(std::string_view text, const std::vector<std::string>& words)
{
    const auto ranges = matches(words, text);
    if (ranges.empty())
        return std::nullopt;
    const std::u32string all = scalars(text);
    // Taking at most the match position keeps the unsigned subtraction from wrapping: 101 gives
    // 73, 10 gives 0.
    const std::size_t start = ranges.front().first - std::min<std::size_t>(ranges.front().first, 28);
    const std::u32string piece = all.substr(start, 120);
    return (start > 0 ? std::string("\u2026") : std::string()) + utf8(piece);
}

bool startsWords(const std::vector<std::string>& words, std::string_view foldedName)
{
    const std::u32string name = scalars(foldedName);
    for (const auto& word : words) {
        const std::u32string w = scalars(word);
        bool found = false;
        // A hit inside a word does not end the search: in "supertempo tempo" the hit at 5 is
        // passed over and the one at 11 counts. An empty word list gives true.
        for (std::size_t at = name.find(w); at != std::u32string::npos; at = name.find(w, at + 1)) {
            if (at == 0 || !isLetterOrNumber(name[at - 1])) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace tarvik::DeskText
