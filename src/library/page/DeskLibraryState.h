#pragma once

#include "library/desk/DeskLibraryPageState.h"
#include "library/desk/DeskLibraryQuery.h"
#include "library/desk/DeskRideCounts.h"

#include <QObject>

namespace tarvik {

// The library page's query and ride counts, kept by the home so the query survives leaving the
// page, with the entries cache behind the page. Main thread. A query equal to the stored one
// tells no one; ride counts tell on every assignment.
class DeskLibraryState final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const DeskLibraryQuery& query() const { return current; }
    void setQuery(DeskLibraryQuery value);
    const DeskRideCounts& rideCounts() const { return counts; }
    void setRideCounts(DeskRideCounts value);
    DeskLibraryPageState& page() { return cache; }

signals:
    void queryChanged();
    void rideCountsChanged();

private:
    DeskLibraryQuery current;
    DeskRideCounts counts;
    DeskLibraryPageState cache;
};

} // namespace tarvik
