#pragma once

#include "DeskRideStepSparkLine.h"
#include "DeskRideStepsContent.h"
#include "DeskRideStepsTable.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What the steps widget shows, as values for its QML views: which presentation (cards, list,
// table), the interval cards with their sparks, the rows of the list, the table's columns,
// rows and cells, and the line of the steps between the intervals; a hovered card or row lights
// its step's range on the page.
class DeskRideStepsWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskRideStepsWidgets(QObject* parent = nullptr) : QObject(parent) {}
    static DeskRideStepsWidgets* create(QQmlEngine*, QJSEngine*) { return new DeskRideStepsWidgets; }

    Q_INVOKABLE tarvik::DeskRideStepsContent steps(QObject* host, const QString& widgetID) const;
    // The spark of the step starting at `start`, for a drawing w × h; not shown without a spark.
    Q_INVOKABLE tarvik::DeskRideStepSparkLine spark(QObject* host, int start, double width, double height) const;
    // The steps table for a width and its state.
    Q_INVOKABLE tarvik::DeskRideStepsTable table(QObject* host, double width, const QString& sort, bool ascending, bool intervalsOnly,
                                                 const QStringList& hidden) const;
    // The step focus rules: entering lights the one range, leaving clears it only while it is
    // still that range; a step is lit while the page's lit step is its start.
    Q_INVOKABLE void enterStep(QObject* host, int start, int end) const;
    Q_INVOKABLE void leaveStep(QObject* host, int start, int end) const;
    Q_INVOKABLE int litStep(QObject* host) const;
    // A click on a table row: selects its step for the page, or clears the selection when it
    // is that step already. `selectedStep` is the start of the selected step's range, -1 without.
    Q_INVOKABLE void toggleStep(QObject* host, int start) const;
    Q_INVOKABLE int selectedStart(QObject* host) const;
    Q_INVOKABLE int selectedEnd(QObject* host) const;
};

} // namespace tarvik
