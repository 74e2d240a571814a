#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// The text operations of all library matching: folding, word splitting, match ranges and
// snippets. Texts are UTF-8; positions and lengths count Unicode scalars. Pure, any thread.
namespace DeskText {

// A range of scalars [first, second).
using Range = std::pair<std::size_t, std::size_t>;

// Lower-cased (full Unicode), canonically decomposed, nonspacing marks dropped: "Težko" -> "tezko".
std::string fold(std::string_view text);
// The runs of letters and numbers, other characters dropped; not folded.
std::vector<std::string> words(std::string_view text);
// Whether a scalar is a letter or a number by its Unicode properties.
bool isLetterOrNumber(char32_t c);
// The runs of `text` matched by the (already folded) words at word starts, merged, in order; none
// when folding changes the text's length.
std::vector<Range> matches(const std::vector<std::string>& words, std::string_view text);
// About 120 scalars of `text` from up to 28 before the first match, with a leading "…" when it
// does not start the text; none without a match.
std::optional<std::string> snippet(std::string_view text, const std::vector<std::string>& words);
// Whether every word starts a word of the folded `name` ("tempo" in "Sweet-tempo", not in
// "Supertempo").
bool startsWords(const std::vector<std::string>& words, std::string_view foldedName);

std::u32string scalars(std::string_view text);
std::string utf8(std::u32string_view scalars);

} // namespace DeskText
} // namespace tarvik
