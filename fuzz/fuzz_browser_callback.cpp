// Fuzz target: a link offered to the pending browser round trip, as BrowserCallback::matches
// judges it. The first byte picks the callback address waited for and whether a state is, the
// next the state's length, then the state; the rest is the link. A link matches only with the
// scheme and host waited for and, when a state is, with exactly one "state" that is that state.
#include "FuzzInput.h"
#include "account/client/BrowserCallback.h"

#include <QUrlQuery>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::BrowserCallback;
    using tarvik::fuzz::FuzzInput;
    FuzzInput input(data, size);
    const std::uint8_t pick = input.byte();
    static const char* const places[][2] = {{"tarvik", "auth"}, {"tarvik", "integrations"}, {"Tarvik", "Auth"}, {"https", "example.test"}};
    const QString scheme = QString::fromLatin1(places[pick % 4][0]);
    const QString host = QString::fromLatin1(places[pick % 4][1]);
    const std::uint8_t length = input.byte() % 48;
    std::optional<QString> state;
    const std::string_view stateText = FuzzInput::text(input.take(length));
    if (pick & 0x80)
        state = QString::fromUtf8(stateText.data(), qsizetype(stateText.size()));
    const std::string_view link = FuzzInput::text(input.rest());
    const QUrl url(QString::fromUtf8(link.data(), qsizetype(link.size())));
    if (!BrowserCallback::matches(url, scheme, host, state))
        return 0;
    if (url.scheme().compare(scheme, Qt::CaseInsensitive) != 0 || url.host().compare(host, Qt::CaseInsensitive) != 0)
        tarvik::fuzz::fail("a link taken from another scheme or host");
    if (state && QUrlQuery(url).allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded) != QStringList {*state})
        tarvik::fuzz::fail("a link taken without exactly the state waited for");
    return 0;
}
