#pragma once
// Text as the rider sees it: white space and line breaks of any script cut from both ends.
#include <string>

namespace tarvik {

std::string trimmedText(const std::string& text);

} // namespace tarvik
