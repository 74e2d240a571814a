#pragma once

#include <string>

namespace tarvik {

// Spoken texts of the top bar's items.
namespace DeskTopBarText {

// "Selected", "Unsaved draft", both joined by ", ", or the empty text.
std::string itemStatus(bool selected, bool draft);

} // namespace DeskTopBarText

} // namespace tarvik
