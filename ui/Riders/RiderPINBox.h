#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One digit box of a PIN field: its border's tone ("danger" after a refusal, "brand" for the next
// digit while the field has focus, else "separator"), the border's width and whether it holds a
// typed digit.
class RiderPINBox {
    Q_GADGET
    QML_VALUE_TYPE(riderPINBox)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(bool filled MEMBER filled CONSTANT)

public:
    QString tone = QStringLiteral("separator");
    int width = 1;
    bool filled = false;

    bool operator==(const RiderPINBox&) const = default;

    // Box `index` of a field with or without focus, `typedCount` digits typed, `refused` after a
    // refusal.
    static RiderPINBox of(int index, bool focused, int typedCount, bool refused);
};

} // namespace tarvik
