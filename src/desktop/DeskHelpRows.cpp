/*
 * Builds the Help page's rows in display order, skipping links the bundle lacks and shortening web
 * addresses for the detail text.
 */
#include "desktop/DeskHelpRows.h"

#include "diagnostics/VelmoraPublicLinks.h"
#include "foundation/StringTable.h"

#include <QUrl>

namespace tarvik {

std::vector<DeskHelpRows::Row> DeskHelpRows::rows(const Bundle& bundle)
{
    std::vector<Row> out;
    if (const auto support = VelmoraPublicLinks::support(bundle))
        out.push_back({Row::Kind::link, localizedText("tarvik Help"), display(*support), *support});
    // Added unconditionally, so the list is never empty.
    out.push_back({Row::Kind::feedback, localizedText("Submit Feedback\u2026"), {}, {}});
    if (const auto mail = VelmoraPublicLinks::email(bundle)) {
        // Cuts the seven characters of "mailto:" for display only; the row's url keeps the scheme.
        const std::string address = mail->rfind("mailto:", 0) == 0 ? mail->substr(7) : *mail;
        out.push_back({Row::Kind::link, localizedText("Email tarvik"), address, *mail});
    }
    if (const auto privacy = VelmoraPublicLinks::privacy(bundle))
        out.push_back({Row::Kind::link, localizedText("Privacy Policy"), display(*privacy), *privacy});
    return out;
}

std::string DeskHelpRows::display(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url));
    const std::string host = parsed.host().toStdString();
    std::string path = parsed.path().toStdString();
    const auto first = path.find_first_not_of('/');
    // An empty path or one of slashes alone leaves just the host.
    if (first == std::string::npos)
        return host;
    // For "/a/b//", first is 1 and the last non-slash is 3, giving "a/b".
    path = path.substr(first, path.find_last_not_of('/') - first + 1);
    return host + "/" + path;
}

} // namespace tarvik
