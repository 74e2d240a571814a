#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One row of the sort menu: the sort key's stored word, its title and whether it is chosen.
struct DeskSortMenuRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)

public:
    QString key;
    QString title;
    bool checked = false;

    bool operator==(const DeskSortMenuRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskSortMenuRow)
