#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The discard question as the editor's dialog shows it: "Discard changes?" with what stays
// unsaved and the button that keeps editing. Empty while there is nothing to ask.
class DeskDiscardQuestion {
    Q_GADGET
    QML_VALUE_TYPE(discardQuestion)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString keep MEMBER keep CONSTANT)

public:
    QString title;
    QString message;
    QString keep;

    bool operator==(const DeskDiscardQuestion&) const = default;
};

} // namespace tarvik
