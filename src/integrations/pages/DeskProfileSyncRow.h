#pragma once

#include <QObject>
#include <QString>

namespace tarvik {

// One athlete profile field of a service page: its place among all fields (what the page's
// `startSetSync` takes), its title, the comparison line of the two values and whether it syncs.
class DeskProfileSyncRow {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString comparison MEMBER comparison CONSTANT)
    Q_PROPERTY(bool on MEMBER on CONSTANT)

public:
    int index = 0;
    QString title;
    QString comparison;
    bool on = false;

    bool operator==(const DeskProfileSyncRow&) const = default;
};

} // namespace tarvik
