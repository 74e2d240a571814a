#pragma once

#include <string>

namespace tarvik {

// The texts that ask before unsaved work is thrown away: the dialog's title and message and the
// caption of the button that keeps the work.
struct DeskDiscardPrompt {
    std::string title;
    std::string message;
    std::string keep;
    friend bool operator==(const DeskDiscardPrompt&, const DeskDiscardPrompt&) = default;
};

} // namespace tarvik
