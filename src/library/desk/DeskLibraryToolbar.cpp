/*
 * Builds the search field's placeholder by putting the workout total into a localized text.
 */
#include "library/desk/DeskLibraryToolbar.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskLibraryToolbar::searchPlaceholder(long long total)
{
    return localizedText("Search %lld workouts, or try \u201C45 min easy\u201D", total);
}

} // namespace tarvik
