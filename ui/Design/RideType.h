#pragma once

#include "design/FontWeight.h"

#include <QFont>
#include <QList>
#include <QString>

namespace tarvik {

// Ride typography: numbers set in the mono face beside text in the text face.
struct RideType {
    struct Piece {
        QString text;
        bool digits = false;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    // Runs of characters that are all numbers (Unicode numeric: digits and other number
    // characters) or all not; separators such as ":" "." "," and space are not numbers.
    static QList<Piece> pieces(const QString& text);

    struct Run {
        QString text;
        QFont font;
    };
    // Digit runs in "GeistMono-<style>", the rest in "Geist-<style>", all at `size`.
    static QList<Run> numeral(const QString& text, double size, FontWeight weight);
};

} // namespace tarvik
