#pragma once

// What the library page's parts share: its log, the text of a string and a whole number typed
// into a field.

#include <QLoggingCategory>
#include <QString>

#include <charconv>
#include <optional>
#include <string>

namespace tarvik {

Q_DECLARE_LOGGING_CATEGORY(libraryLog)

inline QString pageText(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::optional<int> typedWholeNumber(const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    if (trimmed.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

} // namespace tarvik
