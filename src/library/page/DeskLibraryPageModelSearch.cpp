// The library page's search: the field's text and focus, its placeholder and the hint under it.

#include "library/page/DeskLibraryPageModel.h"

#include "library/page/DeskLibraryPageValues.h"

#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "library/DeskSearchText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskLibraryToolbar.h"
#include "library/desk/DeskSearchHint.h"
#include "library/desk/DeskToday.h"
#include "library/desk/DeskWorkoutDelete.h"
#include "library/desk/DeskWorkoutImport.h"
#include "ride/analysis/RideFormat.h"
#include "training/QuickRide.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

// The search text lives in the query held by state and the focus in the page's own flag; the hint
// under the field needs both. Typed text goes through setQuery, and a change of focus through
// setSearchFocused, which also drops the card selection and notifies. A focus asked for while the
// page is off screen is only remembered in searchFocusWaits. Without a state the text and hint are
// empty and typed text is dropped.
void DeskLibraryPageModel::requestSearchFocus()
{
    searchFocusWaits = !onScreen;
    if (searchFocusWaits)
        return;
    // setSearchFocused returns early if the field already counts as focused, so the selection is
    // cleared here as well and the signal below goes out in either case.
    select(std::nullopt);
    setSearchFocused(true);
    emit searchFocusRequested(true);
}

QString DeskLibraryPageModel::searchText() const
{
    return state ? pageText(state->query().text) : QString();
}

void DeskLibraryPageModel::setSearchText(const QString& value)
{
    if (!state)
        return;
    // Only the text changes in this copy, so the rest of the query carries over.
    DeskLibraryQuery query = state->query();
    query.text = value.toStdString();
    setQuery(std::move(query));
}

QString DeskLibraryPageModel::searchPlaceholder() const
{
    return pageText(DeskLibraryToolbar::searchPlaceholder(static_cast<long long>(allEntries.size())));
}

void DeskLibraryPageModel::setSearchFocused(bool value)
{
    if (value == focused)
        return;
    focused = value;
    if (focused)
        select(std::nullopt);
    emit focusChanged();
    notifyChanges();
}

QList<DeskSearchHintPart> DeskLibraryPageModel::hintParts() const
{
    QList<DeskSearchHintPart> list;
    if (!state)
        return list;
    // The tone's enum value is the index: 0 is quiet, 1 strong, 2 faint. The order must follow the
    // enum, and a further tone needs a name here or the lookup runs past the end.
    static const char* tones[] = {"quiet", "strong", "faint"};
    for (const auto& part : DeskSearchHint::parts(DeskSearchText(state->query().text)))
        list.append({pageText(part.text), QString::fromLatin1(tones[static_cast<int>(part.tone)])});
    return list;
}

bool DeskLibraryPageModel::showsHint() const
{
    return focused && state && DeskSearchHint::shows(DeskSearchText(state->query().text));
}

} // namespace tarvik
