#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// The rule set of one numeric field of the editor's inspector: how a value reads, how typed text
// turns back into a value (already rounded and clamped) and what the − and + buttons do. Made
// afresh each time a control is drawn.
template<class Value>
struct DeskEditorNumber {
    std::function<std::string(Value)> read;
    std::function<std::optional<Value>(const std::string&)> parse;
    std::function<Value(Value)> down; // empty: − does nothing
    std::function<Value(Value)> up;   // empty: + does nothing

    // The commit of typed text: the same text as the current value's changes nothing; text that
    // parses is stored; the field then shows the text of whatever value is current.
    std::string apply(const std::string& typed, const std::function<Value()>& get,
                      const std::function<void(Value)>& set) const
    {
        if (typed == read(get()))
            return typed;
        if (const auto value = parse(typed))
            set(*value);
        return read(get());
    }
};

namespace DeskEditorNumbers {

// Block, work and recovery durations: clock text, 5 s to 6 h, steps of 5, 15 or 60 s.
DeskEditorNumber<double> duration();
// The time of a message in a block whose span `span` returns (read on every use): 0 to span − 1.
DeskEditorNumber<double> messageTime(std::function<double()> span);
// Whole counts in `low`…`high`, written with `unit` right after the number.
DeskEditorNumber<int> count(int low, int high, int step, std::string unit);

} // namespace DeskEditorNumbers
} // namespace tarvik
