#pragma once

#include <string>

namespace tarvik {

// Texts of the library's filter bar.
namespace DeskLibraryToolbar {
// "Search 120 workouts, or try “45 min easy”".
std::string searchPlaceholder(long long total);
} // namespace DeskLibraryToolbar

} // namespace tarvik
