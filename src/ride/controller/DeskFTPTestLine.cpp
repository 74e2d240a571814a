/*
 * Converts an FTP test result to the value a dialog shows and back, carrying the method as text
 * and both watt figures unchanged.
 */
#include "ride/controller/DeskFTPTestLine.h"

namespace tarvik {

DeskFTPTestLine DeskFTPTestLine::of(const FTPTestResult& result)
{
    DeskFTPTestLine line;
    line.method = result.method == FTPTestResult::Method::twentyMinute ? QStringLiteral("twentyMinute")
                                                                       : QStringLiteral("ramp");
    line.effortWatts = result.effortWatts;
    line.watts = result.watts;
    return line;
}

FTPTestResult DeskFTPTestLine::result() const
{
    // Text other than "twentyMinute", even empty, reads as a ramp test, so a further method needs
    // its own name in both directions.
    FTPTestResult result;
    result.method = method == QLatin1String("twentyMinute") ? FTPTestResult::Method::twentyMinute
                                                            : FTPTestResult::Method::ramp;
    result.effortWatts = effortWatts;
    result.watts = watts;
    return result;
}

} // namespace tarvik
