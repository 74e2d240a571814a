#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One chip of the result line: a constraint of the query, by its place among them.
struct DeskLibraryChip {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString removeLabel MEMBER removeLabel CONSTANT)
    Q_PROPERTY(bool typed MEMBER typed CONSTANT)

public:
    int index = 0;
    QString title;
    QString removeLabel;
    bool typed = false; // it came from the search text

    bool operator==(const DeskLibraryChip&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskLibraryChip)
