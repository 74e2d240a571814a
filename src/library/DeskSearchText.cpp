/*
 * Splits a typed search into words to match, a length in minutes and an effort level. The
 * constructor cuts the text at whitespace, folds each token for comparison and notes in `kinds`
 * what it turned out to be; the resulting texts are joined from the tokens as typed, so the
 * rider's spelling survives. The token, folded and kind vectors share one index and must keep the
 * same length and order.
 */
#include "library/DeskSearchText.h"

#include "library/DeskText.h"
#include "training/UnicodeText.h"

#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

enum class Kind { word, length, effort };

// A token's leading number and the text stuck to it: "45min" gives 45 and "min". An empty `rest`
// means a bare number.
struct Number {
    double value;
    std::string rest;
};

// Decimal digits; the number is read in machine form, whatever the locale.
bool isNumberScalar(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Reads a comma as a decimal point, so "1,5h" gives 1.5 and "h". The whole run of digits and
// separators has to parse: "1.5.2" stops at the second dot and gives nothing, as does a token that
// doesn't start with a digit.
std::optional<Number> readNumber(const std::string& folded)
{
    const std::u32string scalars = DeskText::scalars(folded);
    std::size_t end = 0;
    while (end < scalars.size() && (isNumberScalar(scalars[end]) || scalars[end] == U'.' || scalars[end] == U','))
        ++end;
    if (end == 0 || !isNumberScalar(scalars[0]))
        return std::nullopt;
    std::string run = DeskText::utf8(scalars.substr(0, end));
    for (char& c : run)
        if (c == ',')
            c = '.';
    double value = 0;
    const auto [last, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    if (error != std::errc() || last != run.data() + run.size())
        return std::nullopt;
    return Number {value, DeskText::utf8(scalars.substr(end))};
}

// Minutes in one unit, or nothing if the word is no unit. The whole word has to match.
std::optional<double> unitFactor(const std::string& word)
{
    for (const char* minute : {"m", "min", "mins", "minute", "minutes", "minut", "'", "\u2032"})
        if (word == minute)
            return 1.0;
    for (const char* hour : {"h", "hr", "hrs", "hour", "hours", "ura", "ure", "uri", "ur"})
        if (word == hour)
            return 60.0;
    return std::nullopt;
}

// The English words must match whole, while the stems cover their endings: "tezka" and "tezko"
// both read as hard. The stems are unaccented lower case, so the function expects folded text.
std::optional<WorkoutDifficulty> effortOf(const std::string& word)
{
    if (word == "easy" || word.starts_with("lahk"))
        return WorkoutDifficulty::easy;
    if (word == "moderate" || word.starts_with("zmern"))
        return WorkoutDifficulty::moderate;
    if (word == "hard" || word.starts_with("tezk") || word.starts_with("tezek"))
        return WorkoutDifficulty::hard;
    return std::nullopt;
}

// The cap comes before the conversion, so a huge number cannot overflow the int: 999999 hours
// gives 100000, while 1.5 hours gives 90.
int minutesOf(double value, double factor)
{
    return static_cast<int>(std::round(std::min(value * factor, 100000.0)));
}

std::vector<std::string> tokensOf(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string current;
    std::size_t index = 0;
    while (index < text.size()) {
        // `nextCodePoint` moves `index` on, so `start` to `index` spans the bytes of one character
        // and multi-byte text is copied whole.
        const std::size_t start = index;
        const char32_t c = nextCodePoint(text, index);
        if (isWhitespaceOrNewline(c)) {
            if (!current.empty())
                tokens.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            current.clear();
        } else {
            current.append(text.substr(start, index - start));
        }
    }
    // The last token has no whitespace after it to push it out.
    if (!current.empty())
        tokens.push_back(std::move(current));
    return tokens;
}

std::string joined(const std::vector<std::string>& tokens, const std::vector<Kind>& kinds, bool (*keep)(Kind))
{
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!keep(kinds[i]))
            continue;
        // The space goes in only once something has been written, so skipped tokens leave no stray
        // gaps.
        if (!out.empty())
            out += ' ';
        out += tokens[i];
    }
    return out;
}

} // namespace

DeskSearchText::DeskSearchText(std::string_view text)
{
    const std::vector<std::string> typed = tokensOf(text);
    std::vector<std::string> folded;
    for (const auto& token : typed)
        folded.push_back(DeskText::fold(token));
    // Every token counts as a word until a rule below claims it.
    std::vector<Kind> kinds(typed.size(), Kind::word);

    // When several lengths or efforts are typed, the last one stands, though the tokens of all of
    // them are marked.
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto number = readNumber(folded[i]);
        if (!number) {
            // "very" counts only directly before a hard word. In "very easy" it stays a word, and
            // the next round reads "easy" as the effort.
            if (i + 1 < folded.size() && (folded[i] == "very" || folded[i] == "zelo") &&
                effortOf(folded[i + 1]) == WorkoutDifficulty::hard) {
                kinds[i] = kinds[i + 1] = Kind::effort;
                effort = WorkoutDifficulty::veryHard;
                ++i;
            } else if (const auto level = effortOf(folded[i])) {
                kinds[i] = Kind::effort;
                effort = level;
            }
            continue;
        }
        // Text stuck to a number makes a length only if it is a unit: "90min" sets 90, while "4x4"
        // reads as 4 and "x4" and stays a word.
        if (!number->rest.empty()) {
            if (const auto factor = unitFactor(number->rest)) {
                kinds[i] = Kind::length;
                minutes = minutesOf(number->value, *factor);
            }
            continue;
        }
        // A bare number looks to the next token for its unit, and the extra `++i` steps over that
        // token: "1 h" sets 60. With no unit after it, the number stays a word.
        if (i + 1 < folded.size()) {
            if (const auto factor = unitFactor(folded[i + 1])) {
                kinds[i] = kinds[i + 1] = Kind::length;
                minutes = minutesOf(number->value, *factor);
                ++i;
            }
        }
    }

    // One typed token can yield several entries in `words`, or none, so `words` and `typedWords`
    // don't share an index.
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (kinds[i] != Kind::word)
            continue;
        typedWords.push_back(typed[i]);
        for (auto& word : DeskText::words(folded[i]))
            words.push_back(std::move(word));
    }
    // For "tempo 45 min hard" the three texts are "tempo hard", "tempo 45 min" and "45 min hard".
    withoutLength = joined(typed, kinds, [](Kind k) { return k != Kind::length; });
    withoutEffort = joined(typed, kinds, [](Kind k) { return k != Kind::effort; });
    filterText = joined(typed, kinds, [](Kind k) { return k != Kind::word; });
}

// "hard" widens to include the very hard workouts, while "very hard" stands for itself alone. An
// empty set means that no effort was typed.
std::set<WorkoutDifficulty> DeskSearchText::efforts() const
{
    if (!effort)
        return {};
    if (*effort == WorkoutDifficulty::hard)
        return {WorkoutDifficulty::hard, WorkoutDifficulty::veryHard};
    return {*effort};
}

} // namespace tarvik
