#include "DeskFTPTestText.h"

#include "foundation/TextFormat.h"
#include "training/FTPTestResult.h"

#include <QVariantMap>

namespace tarvik {

std::string DeskFTPTestText::current(long long watts)
{
    return formatText("Current %lld W", watts);
}

std::string DeskFTPTestText::keep(long long watts)
{
    return formatText("Keep %lld W", watts);
}

std::string DeskFTPTestText::use(long long watts)
{
    return formatText("Use %lld W", watts);
}

std::string DeskFTPTestText::failed(const std::string& description)
{
    return "Could not update FTP: " + description;
}

FTPTestResult DeskFTPTestText::resultOf(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    FTPTestResult result;
    result.method = map.value(QStringLiteral("method")).toString() == QLatin1String("twentyMinute")
                        ? FTPTestResult::Method::twentyMinute
                        : FTPTestResult::Method::ramp;
    result.effortWatts = map.value(QStringLiteral("effortWatts")).toDouble();
    result.watts = map.value(QStringLiteral("watts")).toInt();
    return result;
}

QString DeskFTPTestText::title(const QVariant& result) const
{
    return QString::fromUtf8(resultTitle(resultOf(result).method));
}

QString DeskFTPTestText::change(const QVariant& result, int currentFTP) const
{
    return QString::fromStdString(resultOf(result).change(currentFTP));
}

QString DeskFTPTestText::explanation(const QVariant& result) const
{
    return QString::fromStdString(resultOf(result).explanation());
}

} // namespace tarvik
