/*
 * Gives QML a template's four texts as one value, read through constant properties over the public
 * fields.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A ride template a new club starts from.
class DeskClubIdeaLine {
    Q_GADGET
    QML_VALUE_TYPE(clubIdeaLine)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)

public:
    QString title;
    QString kind;
    QString tone;
    QString line;

    // Member by member: two ideas with equal texts are equal; there is no id.
    bool operator==(const DeskClubIdeaLine&) const = default;
};

} // namespace tarvik
