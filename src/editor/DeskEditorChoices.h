#pragma once

#include "editor/EditableBlockKind.h"
#include "training/RampKind.h"
#include "training/WorkoutVisibility.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The fixed choice lists of the inspectors and the key legend, localised on every read.
namespace DeskEditorChoices {

struct KeyHint {
    std::string mac;
    std::string windows;
    std::string title;
};

std::vector<std::pair<EditableBlockKind, std::string>> kinds();
std::vector<std::pair<RampKind, std::string>> rampKinds();
std::vector<std::pair<WorkoutVisibility, std::string>> visibility();
// The glyph this platform shows is `windows` (Ctrl, Alt and Shift keyboards).
std::vector<KeyHint> keys();

} // namespace DeskEditorChoices
} // namespace tarvik
