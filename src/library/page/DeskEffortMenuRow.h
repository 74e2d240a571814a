#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One row of the effort menu: the level's stored word, its title, whether it is on and its matches.
struct DeskEffortMenuRow {
    Q_GADGET
    Q_PROPERTY(QString level MEMBER level CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)

public:
    QString level; // easy, moderate, hard or veryHard
    QString title;
    bool checked = false;
    int count = 0;

    bool operator==(const DeskEffortMenuRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEffortMenuRow)
