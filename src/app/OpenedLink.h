#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace tarvik {

// The shapes of what may be opened in the app: links of the app scheme `tarvik`, web links to
// the product's site, and local workout files (zwo, erg, mrc, fit). What another process hands
// over is checked against them before anything reads it.
struct OpenedLink {
    // Longer texts are never a link the app makes or a path it opens.
    static constexpr qsizetype maximumLength = 4096;

    // A local file whose last path component has a workout file extension.
    static bool isWorkoutFile(const QUrl& url);
    // The link a launch argument names: a URL of a known scheme as it is, anything else as a
    // local path made absolute against `workingDirectory`. None for an empty argument.
    static std::optional<QUrl> fromArgument(const QString& argument, const QString& workingDirectory);
    // What a second launch forwarded: at most `maximumLength` bytes of UTF-8 without control
    // characters, a URL of one of the known shapes (`siteHost` empty: no web links). None for
    // anything else.
    static std::optional<QUrl> accept(const QByteArray& message, const QString& siteHost);
};

} // namespace tarvik
