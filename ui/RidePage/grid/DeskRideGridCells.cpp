/*
 * Reconciles a flat list of placed cells with a new one by id, telling the views through row
 * signals what changed. apply() takes three steps that lean on each other: removals, then updates
 * at the rows that remain, then additions at the end. data() and rowCount() read the same vector,
 * so rows come and go only between the begin and end calls.
 */
#include "DeskRideGridCells.h"

#include <map>
#include <set>

namespace tarvik {

// With a, b, c shown and c, d, a wanted, b goes, a keeps row 0, c becomes row 1 and d comes in as
// row 2.
void DeskRideGridCells::apply(const std::vector<Place>& next)
{
    std::set<QString> wanted;
    for (const auto& p : next)
        wanted.insert(p.cell.id);
    // Gone: removed from the back so the indexes before stay.
    for (int i = static_cast<int>(shown.size()) - 1; i >= 0; --i) {
        if (wanted.contains(shown[i].cell.id))
            continue;
        beginRemoveRows({}, i, i);
        shown.erase(shown.begin() + i);
        endRemoveRows();
    }
    // Built after the removals, so these rows hold for the whole loop below; additions wait until
    // it ends.
    std::map<QString, int> at;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i)
        at[shown[i].cell.id] = i;
    std::vector<Place> added;
    for (const auto& p : next) {
        const auto found = at.find(p.cell.id);
        if (found == at.end()) {
            added.push_back(p);
            continue;
        }
        auto& kept = shown[found->second];
        if (kept == p)
            continue;
        kept = p;
        const QModelIndex index = createIndex(found->second, 0);
        emit dataChanged(index, index);
    }
    if (!added.empty()) {
        const int from = static_cast<int>(shown.size());
        // The last row is inclusive: two cells added to three take rows 3 to 4.
        beginInsertRows({}, from, from + static_cast<int>(added.size()) - 1);
        shown.insert(shown.end(), added.begin(), added.end());
        endInsertRows();
    }
}

int DeskRideGridCells::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown.size());
}

QVariant DeskRideGridCells::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(shown.size()))
        return {};
    const Place& p = shown[index.row()];
    switch (role) {
    case cellRole: return QVariant::fromValue(p.cell);
    case xRole: return p.x;
    case yRole: return p.y;
    case heightRole: return p.height;
    default: return {};
    }
}

QHash<int, QByteArray> DeskRideGridCells::roleNames() const
{
    return {{cellRole, "cellData"}, {xRole, "placeX"}, {yRole, "placeY"}, {heightRole, "placeHeight"}};
}

} // namespace tarvik
