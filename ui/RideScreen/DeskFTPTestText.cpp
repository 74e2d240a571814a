/*
 * Builds the dialog's texts in two ways: the watt labels and the failure text are put together
 * here, while title, change and explanation come from the typed result that a DeskFTPTestLine
 * yields through result().
 */
#include "DeskFTPTestText.h"

#include "foundation/TextFormat.h"
#include "training/FTPTestResult.h"

namespace tarvik {

std::string DeskFTPTestText::current(long long watts)
{
    // %lld needs a long long argument, so the parameter type and the format must change together.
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

QString DeskFTPTestText::title(const DeskFTPTestLine& result) const
{
    return QString::fromUtf8(resultTitle(result.result().method));
}

QString DeskFTPTestText::change(const DeskFTPTestLine& result, int currentFTP) const
{
    return QString::fromStdString(result.result().change(currentFTP));
}

QString DeskFTPTestText::explanation(const DeskFTPTestLine& result) const
{
    return QString::fromStdString(result.result().explanation());
}

DeskFTPTestLine DeskFTPTestText::line(const QString& method, double effortWatts, int watts) const
{
    DeskFTPTestLine result;
    // The method name is stored as given, with no check here.
    result.method = method;
    result.effortWatts = effortWatts;
    result.watts = watts;
    return result;
}

} // namespace tarvik
