/*
 * Carries one ride kind card to QML as a plain value whose constant properties read the public
 * members; a changed card reaches the views as a new row.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct DeskHostKindCard;

// One kind card of the ride step (`DeskHostKindCard`), as its card in the sheet reads it.
class DeskHostKindCardRow {
    Q_GADGET
    QML_VALUE_TYPE(hostKindCard)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString pitch MEMBER pitch CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(bool soon MEMBER soon CONSTANT)

public:
    // The factory fills these members in declaration order, so swapping two strings here would
    // still compile but show the wrong text.
    QString kind;
    QString title;
    QString pitch;
    QString icon;
    QString tone;
    bool selected = false;
    bool enabled = true;
    QString help;
    QString accessibleName;
    bool soon = false;

    // Compares member by member, so a difference in any one field makes two rows unequal.
    bool operator==(const DeskHostKindCardRow&) const = default;

    static DeskHostKindCardRow of(const DeskHostKindCard& card);
};

} // namespace tarvik
