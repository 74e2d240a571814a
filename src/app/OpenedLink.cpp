#include "app/OpenedLink.h"

#include "training/WorkoutFileFormat.h"

#include <QDir>
#include <QStringDecoder>

namespace tarvik {

namespace {

bool holdsControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

bool OpenedLink::isWorkoutFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    // The name as the file system will see it: fully decoded, so "%00" or "%2F" cannot hide
    // behind an extension that only the encoded text has.
    const QString path = url.toLocalFile();
    if (holdsControlCharacter(path))
        return false;
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name that only starts with a dot has no extension.
    if (dot <= 0 || dot == name.size() - 1)
        return false;
    return parseWorkoutFileFormat(name.mid(dot + 1).toLower().toStdString()).has_value();
}

std::optional<QUrl> OpenedLink::fromArgument(const QString& argument, const QString& workingDirectory)
{
    if (argument.isEmpty())
        return std::nullopt;
    const QUrl url(argument, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("tarvik") || scheme == QLatin1String("https") || scheme == QLatin1String("file")))
        return url;
    return QUrl::fromLocalFile(QDir(workingDirectory).absoluteFilePath(argument));
}

std::optional<QUrl> OpenedLink::accept(const QByteArray& message, const QString& siteHost)
{
    if (message.isEmpty() || message.size() > maximumLength)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(message);
    if (decoder.hasError())
        return std::nullopt;
    if (holdsControlCharacter(text))
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("tarvik"))
        return url.host().isEmpty() ? std::nullopt : std::optional(url);
    if (scheme == QLatin1String("https"))
        return !siteHost.isEmpty() && url.host().compare(siteHost, Qt::CaseInsensitive) == 0 ? std::optional(url)
                                                                                             : std::nullopt;
    if (scheme == QLatin1String("file")) {
        // Only a local absolute path to a workout file: no host, no query, nothing to resolve.
        if (!url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !isWorkoutFile(url))
            return std::nullopt;
        // Checked after decoding: the encoded text may spell control characters, "..", or "//".
        const QString path = url.toLocalFile();
        if (holdsControlCharacter(path) || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path)
            return std::nullopt;
        return url;
    }
    return std::nullopt;
}

} // namespace tarvik
