#pragma once

#include "DeskRideGridCells.h"
#include "ride/page/qt/RidePageGridRow.h"
#include "RidePageGridSlotPlace.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <vector>

namespace tarvik {

class RidePageHost;

// The places of the page grid's cells and drop slots, kept as one list of cells keyed by widget
// id (`cells`), so a widget keeps its view while the rows around it are packed anew: a moved, dropped, resized or
// removed widget's neighbours slide to their places rather than being made again. The rows come
// from the page host; every cell reports how tall its content is, and a row is as tall as its
// tallest cell (a side cell as tall as its lanes). Main thread only.
class DeskRideGridPlaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::RidePageHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    // The cells with their places, a list model (roles cellData, placeX, placeY, placeHeight).
    Q_PROPERTY(QObject* cells READ cells CONSTANT)
    Q_PROPERTY(double height READ height NOTIFY placesChanged)
    Q_PROPERTY(QList<tarvik::RidePageGridSlotPlace> slotPlaces READ slotPlaces NOTIFY placesChanged)
    Q_PROPERTY(double endSlotY READ endSlotY NOTIFY placesChanged)
    // True while the places change because the page was edited (or its editing began or ended):
    // the cells spring to their new places then, and only then.
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
    // While moving: whether the edit removed or resized a widget, which moves on the quicker
    // cell spring; a move, a drop or an added widget moves on the layout spring.
    Q_PROPERTY(bool cellEdit READ cellEdit NOTIFY movingChanged)

public:
    using Place = DeskRideGridCells::Place;
    struct Layout {
        std::vector<Place> cells;
        std::vector<RidePageGridSlotPlace> slotPlaces;
        double endSlotY = 0;
        double height = 0;
    };
    // The places of the rows' cells and slots: cells 20 pt apart, rows 28 pt apart while editing
    // and 20 otherwise, a row's slot at least 72 pt high, the end slot (editing only) 72 pt high
    // after the rows. A cell not measured yet counts as 0 pt tall.
    static Layout place(const QList<RidePageGridRow>& rows, const std::map<QString, double>& heights, bool editing);

    explicit DeskRideGridPlaces(QObject* parent = nullptr);

    RidePageHost* host() const { return pageHost; }
    void setHost(RidePageHost* host);
    double width() const { return gridWidth; }
    void setWidth(double width);
    double height() const { return shown.height; }
    QList<RidePageGridSlotPlace> slotPlaces() const;
    double endSlotY() const { return shown.endSlotY; }
    bool moving() const { return isMoving; }
    bool cellEdit() const { return isCellEdit; }
    // Whether going from `before` to `after` removes or resizes a cell (and adds none).
    static bool editsCells(const std::vector<Place>& before, const std::vector<Place>& after);
    QObject* cells() { return &model; }

    // A cell's content is this tall.
    Q_INVOKABLE void measure(const QString& id, double height);

signals:
    void hostChanged();
    void widthChanged();
    void placesChanged();
    void movingChanged();

private:
    void relayout();
    void apply(Layout next);

    DeskRideGridCells model;
    QPointer<RidePageHost> pageHost;
    double gridWidth = 0;
    std::map<QString, double> heights;
    Layout shown;
    int laidRevision = -1;
    bool wasEditing = false;
    bool isMoving = false;
    bool isCellEdit = false;
    bool laying = false;
    bool again = false;
};

} // namespace tarvik
