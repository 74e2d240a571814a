#pragma once

#include "ride/page/qt/RidePageGridCell.h"

#include <QAbstractListModel>

#include <vector>

namespace tarvik {

// The cells of the page grid as one list keyed by widget id, each with its place: a cell that
// stays keeps its row of the list (and so its view) whatever moves around it; the list's order
// plays no part in the layout. Filled by DeskRideGridPlaces. Main thread only.
class DeskRideGridCells : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { cellRole = Qt::UserRole + 1,
                xRole,
                yRole,
                heightRole };

    struct Place {
        RidePageGridCell cell;
        double x = 0;
        double y = 0;
        double height = 0; // the row's (or lane's) height the cell stretches to
        bool operator==(const Place&) const = default;
    };

    explicit DeskRideGridCells(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Gone cells removed, kept ones moved in place, new ones appended.
    void apply(const std::vector<Place>& next);
    const std::vector<Place>& places() const { return shown; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Place> shown;
};

} // namespace tarvik
