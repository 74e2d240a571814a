#pragma once

#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

class QScreen;

namespace tarvik {

// The facts of one screen as the interface zoom needs them. The screen's name and physical size
// are its identity: the same monitor keeps its zoom across launches and ports.
struct DeskDisplay {
    std::string id;
    std::string name;
    QSizeF points;
    std::optional<double> diagonalInches;
    double automaticZoom = 1.0;

    // From the name, the physical size in millimetres and the size in points.
    static DeskDisplay make(const QString& name, QSizeF millimetres, QSizeF points);
    static DeskDisplay of(const QScreen& screen);

    friend bool operator==(const DeskDisplay&, const DeskDisplay&) = default;
};

} // namespace tarvik
