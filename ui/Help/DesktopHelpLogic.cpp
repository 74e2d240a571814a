/*
 * Converts the shared C++ help rows into values QML can read, afresh on each call and in the same
 * order, and passes the version and the feedback request on to app-wide code, holding no state of
 * its own.
 */
#include "DesktopHelpLogic.h"

#include "desktop/DeskHelpRows.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/live/FeedbackWindowRequest.h"

namespace tarvik {

QList<DeskHelpRow> DesktopHelpLogic::rows() const
{
    QList<DeskHelpRow> out;
    for (const DeskHelpRows::Row& row : DeskHelpRows::rows()) {
        DeskHelpRow entry;
        // Any kind other than feedback becomes "link", so a new kind reaches the page as a link
        // until it is mapped here.
        entry.kind = row.kind == DeskHelpRows::Row::Kind::feedback ? QStringLiteral("feedback") : QStringLiteral("link");
        entry.title = QString::fromStdString(row.title);
        entry.detail = QString::fromStdString(row.detail);
        entry.url = QString::fromStdString(row.url);
        out.push_back(entry);
    }
    return out;
}

QString DesktopHelpLogic::version() const
{
    return QString::fromStdString(AppInfo::versionAndBuild(Bundle::main()));
}

void DesktopHelpLogic::requestFeedback() const
{
    FeedbackWindowRequest::shared().request(std::nullopt);
}

} // namespace tarvik
