#pragma once

// What the ride screen model's parts share: a text as QML reads it, and an optional text or whole
// number as a value QML reads as undefined when there is none.

#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

inline QString hudText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QVariant hudOptionalText(const std::optional<std::string>& text)
{
    return text ? QVariant(hudText(*text)) : QVariant();
}

inline QVariant hudOptionalInt(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace tarvik
