#pragma once
// Text compared without regard to case in every script, the same in every locale: "Šprint" and
// "šprint" fold alike, as "Sprint" and "sprint" do.
#include <string>

namespace tarvik {

std::string caseFolded(const std::string& text);

} // namespace tarvik
