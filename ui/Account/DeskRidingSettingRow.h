#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One cell of the riding card: the setting's name and title, its stored percent and its range.
class DeskRidingSettingRow {
    Q_GADGET
    QML_VALUE_TYPE(ridingSettingRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(int lower MEMBER lower CONSTANT)
    Q_PROPERTY(int upper MEMBER upper CONSTANT)

public:
    QString name;
    QString title;
    int value = 0;
    int lower = 0;
    int upper = 0;

    bool operator==(const DeskRidingSettingRow&) const = default;
};

} // namespace tarvik
