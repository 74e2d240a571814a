#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The question that guards a drastic action; `kind` is the confirming button's ("danger" or
// "primary"). Empty for none.
class DeskClubConfirmation {
    Q_GADGET
    QML_VALUE_TYPE(clubConfirmation)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QString button MEMBER button CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)

public:
    QString title;
    QString body;
    QString button;
    QString kind;

    bool operator==(const DeskClubConfirmation&) const = default;
};

} // namespace tarvik
