#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One entry of a chart's legend: its label, its colour and whether its key is a box (else a line).
class DeskRideLegendItem {
    Q_GADGET
    QML_VALUE_TYPE(rideLegendItem)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool box MEMBER box CONSTANT)

public:
    QString label;
    QColor color;
    bool box = false;

    bool operator==(const DeskRideLegendItem&) const = default;
};

} // namespace tarvik
