#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One rider level of the FTP editor: its name ("new" ... "racer"), its title and the FTP it
// estimates at the weight in force.
struct FirstRideLevelRow {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int estimate MEMBER estimate CONSTANT)

public:
    QString name;
    QString title;
    int estimate = 0;

    bool operator==(const FirstRideLevelRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::FirstRideLevelRow)
