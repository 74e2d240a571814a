#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A column of the steps table: its id, its head and its width (the step column takes the rest).
class DeskRideStepsColumn {
    Q_GADGET
    QML_VALUE_TYPE(rideStepsColumn)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)

public:
    QString id;
    QString title;
    double width = 0;

    bool operator==(const DeskRideStepsColumn&) const = default;
};

// A cell of the steps table: its kind ("title", "number", "share", "fade", "note" or "dash")
// and what that kind shows: the text, a fade's explanation, a title's zone, a number's ink and
// a share's fraction of the target.
class DeskRideStepsCell {
    Q_GADGET
    QML_VALUE_TYPE(rideStepsCell)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(QString ink MEMBER ink CONSTANT)
    Q_PROPERTY(double share MEMBER share CONSTANT)

public:
    QString kind;
    QString text;
    QString detail;
    int zone = 0;
    QString ink;
    double share = 0;

    bool operator==(const DeskRideStepsCell&) const = default;
};

// A row of the steps table: the step's stretch of the ride in seconds and one cell per column.
class DeskRideStepsRow {
    Q_GADGET
    QML_VALUE_TYPE(rideStepsRow)
    Q_PROPERTY(int start MEMBER start CONSTANT)
    Q_PROPERTY(int end MEMBER end CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideStepsCell> cells MEMBER cells CONSTANT)

public:
    int start = 0;
    int end = 0;
    QList<DeskRideStepsCell> cells;

    bool operator==(const DeskRideStepsRow&) const = default;
};

// A column the "Columns" menu can hide, and whether it is hidden.
class DeskRideStepsHideable {
    Q_GADGET
    QML_VALUE_TYPE(rideStepsHideable)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hidden MEMBER hidden CONSTANT)

public:
    QString id;
    QString title;
    bool hidden = false;

    bool operator==(const DeskRideStepsHideable&) const = default;
};

// The steps table for a width and its state: its columns, its rows, the columns the menu can
// hide, the number of steps and the ride's shape of intervals. Empty before the ride is loaded.
class DeskRideStepsTable {
    Q_GADGET
    QML_VALUE_TYPE(rideStepsTable)
    Q_PROPERTY(QList<tarvik::DeskRideStepsColumn> columns MEMBER columns CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideStepsRow> rows MEMBER rows CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideStepsHideable> hideable MEMBER hideable CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString shape MEMBER shape CONSTANT)

public:
    QList<DeskRideStepsColumn> columns;
    QList<DeskRideStepsRow> rows;
    QList<DeskRideStepsHideable> hideable;
    int count = 0;
    QString shape;

    bool operator==(const DeskRideStepsTable&) const = default;
};

} // namespace tarvik
