#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One entry of the Help page: its kind ("link" or "feedback"), title, detail (may be empty) and
// the address a link opens.
class DeskHelpRow {
    Q_GADGET
    QML_VALUE_TYPE(deskHelpRow)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)

public:
    QString kind;
    QString title;
    QString detail;
    QString url;

    bool operator==(const DeskHelpRow&) const = default;
};

} // namespace tarvik
