#include "DesktopHelpLogic.h"

#include "desktop/DeskHelpRows.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QVariantMap>

namespace tarvik {

QVariantList DesktopHelpLogic::rows() const
{
    QVariantList out;
    for (const DeskHelpRows::Row& row : DeskHelpRows::rows()) {
        QVariantMap entry;
        entry[QStringLiteral("kind")] = row.kind == DeskHelpRows::Row::Kind::feedback ? QStringLiteral("feedback") : QStringLiteral("link");
        entry[QStringLiteral("title")] = QString::fromStdString(row.title);
        entry[QStringLiteral("detail")] = QString::fromStdString(row.detail);
        entry[QStringLiteral("url")] = QString::fromStdString(row.url);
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
