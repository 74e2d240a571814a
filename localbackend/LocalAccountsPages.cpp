// The local backend's sign-in pages a browser opens: the stand-in for a provider's consent page
// and the phone's side of a QR sign-in.

#include "localbackend/LocalAccounts.h"

#include "localbackend/LocalBackend.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace tarvik::localbackend {

namespace {

QByteArray escaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

LocalResponse htmlPage(const QByteArray& title, const QByteArray& body, int status = 200)
{
    LocalResponse response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
                    "</title><style>body{font-family:sans-serif;background:#0b0814;color:#f4f2fa;display:flex;"
                    "justify-content:center;padding-top:12vh}main{max-width:28em}a.button,button{display:inline-block;"
                    "padding:.8em 1.4em;border-radius:12px;background:#5f1bd6;color:#fff;text-decoration:none;border:0;"
                    "font-size:1em}input{padding:.6em;border-radius:8px;border:1px solid #555}</style></head><body><main><h1>" +
                    title + "</h1>" + body + "</main></body></html>";
    return response;
}

// The stand-in for the provider's consent page: the link carries the same query plus "confirm=1".
LocalResponse browserPage(const LocalRequest& r, const QString& provider, const std::string& email)
{
    QByteArray link = "?";
    for (const auto& [name, value] : r.queryItems)
        link += name + '=' + value + '&';
    link += "confirm=1";
    const QString name = provider == QLatin1String("apple") ? QStringLiteral("Apple") : QStringLiteral("Google");
    return htmlPage("Continue with " + escaped(name),
                    "<p>The local backend signs you in as <b>" + escaped(QString::fromStdString(email)) +
                        "</b>.</p><p><a class=\"button\" href=\"" + escaped(QString::fromLatin1(link)) +
                        "\">Continue to tarvik</a></p><p>Your browser hands the sign-in to tarvik through a "
                        "<code>tarvik://</code> link; that needs tarvik's desktop file installed.</p>");
}

// A review address typed into a page: it signs in with the review code in the app, never here.
LocalResponse reviewRefusal()
{
    return htmlPage("This address signs in with a review code",
                    "<p>Enter the review code in tarvik on your computer to sign in.</p>", 403);
}

} // namespace

void LocalAccounts::routeBrowserPages(LocalBackend& backend, const std::shared_ptr<LocalAccounts>& shared)
{
    // The browser sign-in. The browser gets a small page standing in for the provider's: it names
    // the account and continues to the app's callback on a click. The page's own link
    // ("confirm=1") goes back to the app with a code for "<provider>-rider@tarvik.local" (or the
    // "email" query item).
    backend.route("GET", "v1/mobile-auth/start", [shared](LocalRequest& r) {
        const QString provider = r.query["provider"];
        if (provider != QLatin1String("google") && provider != QLatin1String("apple"))
            return LocalResponse::error(400, "unknown provider");
        const QString scheme = r.query["scheme"];
        if (scheme.isEmpty() || !std::all_of(scheme.begin(), scheme.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'+'; }))
            return LocalResponse::error(400, "scheme is required");
        const std::string email = r.query.contains(QStringLiteral("email"))
                                      ? r.query["email"].toStdString()
                                      : provider.toStdString() + "-rider@tarvik.local";
        // A review address signs in with the review code alone, which counts the wrong ones.
        if (shared->isReviewEmail(email))
            return reviewRefusal();
        if (!r.query.contains(QStringLiteral("confirm")))
            return browserPage(r, provider, email);
        const std::string code = shared->issueCode(email, r.query["challenge"].toStdString());
        QUrl callback(scheme + QStringLiteral("://auth/callback"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("state"), r.query["state"]);
        query.addQueryItem(QStringLiteral("code"), QString::fromStdString(code));
        callback.setQuery(query);
        LocalResponse response = LocalResponse::empty(302);
        response.headers.append({"Location", callback.toEncoded()});
        return response;
    });

    // The phone's side of a QR sign-in, opened in a browser on this computer: the page signs the
    // waiting app in as the address typed into it.
    backend.route("GET", "phone/{id}", [shared](LocalRequest& r) {
        const Json& phone = shared->accounts()["phone"];
        const std::string id = r.param("id");
        if (!phone.contains(id) || phone[id].value("expired", false))
            return htmlPage("This sign-in code has expired", "<p>Scan the new code on your computer.</p>", 410);
        const auto typed = r.query.find(QStringLiteral("email"));
        const QString email = typed == r.query.end() ? QString() : typed->second.trimmed();
        if (!email.contains(u'@'))
            return htmlPage("Sign in with this phone",
                            "<form method=\"get\"><label>Your e-mail <input name=\"email\" type=\"email\" required></label>"
                            " <button type=\"submit\">Sign in the computer</button></form>");
        if (shared->isReviewEmail(email.toStdString()))
            return reviewRefusal();
        shared->approvePhone(id, email.toStdString());
        return htmlPage("You are signed in", "<p>Go back to tarvik on your computer.</p>");
    });
}

} // namespace tarvik::localbackend
