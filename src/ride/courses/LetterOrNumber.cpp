#include "ride/courses/LetterOrNumber.h"

#include <algorithm>
#include <iterator>

namespace tarvik {

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

constexpr CodePointRange lettersAndNumbers[] = {
#include "ride/courses/LetterOrNumberTable.inc"
};

} // namespace

bool isLetterOrNumber(char32_t codePoint)
{
    // The ranges are sorted and disjoint: find the first one that does not end before the code point.
    const auto it = std::lower_bound(std::begin(lettersAndNumbers), std::end(lettersAndNumbers), codePoint,
                                     [](const CodePointRange& range, char32_t c) { return range.last < c; });
    return it != std::end(lettersAndNumbers) && it->first <= codePoint;
}

} // namespace tarvik
