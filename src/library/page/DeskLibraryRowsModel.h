#pragma once

#include "library/page/DeskWorkoutCard.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace tarvik {

// The card area of the library page as list rows, so the view only makes the rows on screen: a
// section head, or one grid row of up to `columns` cards. A row's cards are built when the view
// asks for them. Not final: QML knows it, and its registration derives from a type it could make.
class DeskLibraryRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { kindRole = Qt::UserRole + 1, rowIDRole, titleRole, detailRole, seeAllCountRole, sectionRole, firstRole, cardsRole };

    struct Row {
        QString kind; // "head" or "cards"
        QString rowID;
        QString title;
        QString detail;
        int seeAllCount = 0; // 0: no see-all link
        QString section;
        bool first = false;
        int base = 0;  // card index of the first card, for cards rows
        int count = 0; // cards in the row
    };

    // Builds the cards of the card indexes [base, base + count).
    std::function<QList<DeskWorkoutCard>(int base, int count)> cardsOf;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(std::vector<Row> rows);
    // The cards of these card indexes changed (the keyboard selection, a save).
    void cardsChanged(const std::vector<int>& cardIndexes);
    // The row that shows this card, or -1.
    int rowOfCard(int cardIndex) const;
    const std::vector<Row>& rows() const { return list; }

private:
    std::vector<Row> list;
};

} // namespace tarvik
