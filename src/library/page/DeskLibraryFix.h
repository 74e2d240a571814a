#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One way out of an empty result: removing the constraint at `index` gives `count` matches.
struct DeskLibraryFix {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)

public:
    QString title;
    int count = 0;
    int index = 0;

    bool operator==(const DeskLibraryFix&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskLibraryFix)
