#include "testing/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik::testing {
namespace {

// Lines keep their '\n', so a last line without one differs from the same line with it.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

enum class Op { Same,
                Removed,
                Added };

struct Edit {
    Op op;
    std::size_t line; // index into the expected lines (Same, Removed) or the actual ones (Added)
};

// Past this many cells of the longest-common-subsequence table the middle is shown replaced whole:
// a golden that changed everywhere needs no line matching to be read.
constexpr std::size_t maxTableCells = std::size_t {1} << 22;

// The edit script turning `a` into `b`: the common head and tail as they are, the middle by a
// longest common subsequence.
std::vector<Edit> editsOf(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;

    std::vector<Edit> edits;
    for (std::size_t i = 0; i < head; ++i)
        edits.push_back({Op::Same, i});
    if (n > 0 && m > 0 && (n + 1) * (m + 1) <= maxTableCells) {
        // lcs[i * (m + 1) + j]: the longest common subsequence of the middles from i and j on.
        std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                lcs[i * (m + 1) + j] = a[head + i] == b[head + j]
                                           ? lcs[(i + 1) * (m + 1) + j + 1] + 1
                                           : std::max(lcs[(i + 1) * (m + 1) + j], lcs[i * (m + 1) + j + 1]);
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n && j < m) {
            if (a[head + i] == b[head + j]) {
                edits.push_back({Op::Same, head + i++});
                ++j;
            } else if (lcs[(i + 1) * (m + 1) + j] >= lcs[i * (m + 1) + j + 1]) {
                edits.push_back({Op::Removed, head + i++});
            } else {
                edits.push_back({Op::Added, head + j++});
            }
        }
        for (; i < n; ++i)
            edits.push_back({Op::Removed, head + i});
        for (; j < m; ++j)
            edits.push_back({Op::Added, head + j});
    } else {
        for (std::size_t i = 0; i < n; ++i)
            edits.push_back({Op::Removed, head + i});
        for (std::size_t j = 0; j < m; ++j)
            edits.push_back({Op::Added, head + j});
    }
    for (std::size_t i = a.size() - tail; i < a.size(); ++i)
        edits.push_back({Op::Same, i});
    return edits;
}

// A hunk's range as diff writes it: "start,count", the count left out when it is 1 and the start
// naming the line before when the range is empty.
std::string rangeOf(std::size_t first, std::size_t count)
{
    const std::size_t start = count == 0 ? first : first + 1;
    return count == 1 ? std::to_string(start) : std::to_string(start) + "," + std::to_string(count);
}

void appendLine(std::string& out, char mark, const std::string& line)
{
    out += mark;
    out += line;
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

} // namespace

std::string unifiedDiff(const std::string& expected, const std::string& actual, const std::string& expectedName,
                        const std::string& actualName, int context)
{
    if (expected == actual)
        return {};
    const std::vector<std::string> a = linesOf(expected);
    const std::vector<std::string> b = linesOf(actual);
    const std::vector<Edit> edits = editsOf(a, b);
    const std::size_t around = static_cast<std::size_t>(std::max(context, 0));

    // Where each edit starts in both texts, so a hunk knows its ranges.
    std::vector<std::size_t> oldAt(edits.size() + 1, 0);
    std::vector<std::size_t> newAt(edits.size() + 1, 0);
    for (std::size_t k = 0; k < edits.size(); ++k) {
        oldAt[k + 1] = oldAt[k] + (edits[k].op != Op::Added ? 1 : 0);
        newAt[k + 1] = newAt[k] + (edits[k].op != Op::Removed ? 1 : 0);
    }

    std::string out = "--- " + expectedName + "\n+++ " + actualName + "\n";
    std::size_t k = 0;
    while (k < edits.size()) {
        if (edits[k].op == Op::Same) {
            ++k;
            continue;
        }
        // A hunk: from `around` lines before this change to `around` lines after the last change
        // that lies within 2 * around unchanged lines of the one before it.
        const std::size_t begin = k > around ? k - around : 0;
        std::size_t end = k;
        for (;;) {
            while (end < edits.size() && edits[end].op != Op::Same)
                ++end;
            std::size_t same = end;
            while (same < edits.size() && edits[same].op == Op::Same)
                ++same;
            if (same < edits.size() && same - end <= 2 * around) {
                end = same;
                continue;
            }
            end = std::min(end + around, edits.size());
            break;
        }
        out += "@@ -" + rangeOf(oldAt[begin], oldAt[end] - oldAt[begin]) + " +" +
               rangeOf(newAt[begin], newAt[end] - newAt[begin]) + " @@\n";
        for (std::size_t e = begin; e < end; ++e) {
            const Edit& edit = edits[e];
            if (edit.op == Op::Same)
                appendLine(out, ' ', a[edit.line]);
            else if (edit.op == Op::Removed)
                appendLine(out, '-', a[edit.line]);
            else
                appendLine(out, '+', b[edit.line]);
        }
        k = end;
    }
    return out;
}

} // namespace tarvik::testing
