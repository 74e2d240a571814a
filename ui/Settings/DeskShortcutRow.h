#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One keyboard shortcut of the display pane: the keys pressed together, what they do, and both as
// a screen reader says them.
class DeskShortcutRow {
    Q_GADGET
    QML_VALUE_TYPE(deskShortcutRow)
    Q_PROPERTY(QStringList keys MEMBER keys CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    QStringList keys;
    QString title;
    QString spoken; // the keys, then the title, by spaces

    bool operator==(const DeskShortcutRow&) const = default;
};

} // namespace tarvik
