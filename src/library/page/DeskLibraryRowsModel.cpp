/*
 * Serves section heads and card rows to a Qt view as one flat list. Cards are not stored: each
 * request for cardsRole calls cardsOf with the row's range. reset() swaps the whole list, while
 * cardsChanged() finds the rows through rowOfCard() and has the view ask again for their cards
 * alone.
 */
#include "library/page/DeskLibraryRowsModel.h"

namespace tarvik {

int DeskLibraryRowsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(list.size());
}

QVariant DeskLibraryRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row& row = list[static_cast<std::size_t>(index.row())];
    switch (role) {
    case kindRole: return row.kind;
    case rowIDRole: return row.rowID;
    case titleRole: return row.title;
    case detailRole: return row.detail;
    case seeAllCountRole: return row.seeAllCount;
    case sectionRole: return row.section;
    case firstRole: return row.first;
    case cardsRole:
        return QVariant::fromValue(row.kind == QLatin1String("cards") && cardsOf ? cardsOf(row.base, row.count)
                                                                                 : QList<DeskWorkoutCard>());
    default: return {};
    }
}

QHash<int, QByteArray> DeskLibraryRowsModel::roleNames() const
{
    return {{kindRole, "kind"}, {rowIDRole, "rowID"}, {titleRole, "title"}, {detailRole, "detail"}, {seeAllCountRole, "seeAllCount"}, {sectionRole, "section"}, {firstRole, "first"}, {cardsRole, "cards"}};
}

void DeskLibraryRowsModel::reset(std::vector<Row> rows)
{
    beginResetModel();
    list = std::move(rows);
    endResetModel();
}

void DeskLibraryRowsModel::cardsChanged(const std::vector<int>& cardIndexes)
{
    // Two changed cards of one row emit twice for that row; an index that no row shows is passed
    // over.
    for (int card : cardIndexes) {
        const int row = rowOfCard(card);
        if (row >= 0)
            emit dataChanged(index(row), index(row), {cardsRole});
    }
}

int DeskLibraryRowsModel::rowOfCard(int cardIndex) const
{
    // The range is half open: base 3 and count 2 match cards 3 and 4, while 5 falls through to a
    // later row.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row& row = list[i];
        if (row.kind == QLatin1String("cards") && cardIndex >= row.base && cardIndex < row.base + row.count)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace tarvik
