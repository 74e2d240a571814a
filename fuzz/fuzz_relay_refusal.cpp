// Fuzz target: the status read from the text of a relay upgrade the server refused, whose reason
// phrase the server chooses. A status is read only from Qt's own refusal text, has three digits
// and is the one the text names.
#include "FuzzInput.h"
#include "world_session/live/URLWorldSocket.h"

#include <QString>
#include <QWebSocket>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::URLWorldSocket;
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t shape = input.byte();
    const QString text = QString::fromUtf8(tarvik::fuzz::FuzzInput::text(input.rest()));
    // Half the runs put the input in Qt's own frame, as a server's answer would.
    const QString frame = QWebSocket::tr("QWebSocketPrivate::processHandshake: Unhandled http status code: %1 (%2).");
    const QString error = shape & 1 ? frame.arg(text.section(QLatin1Char(' '), 0, 0), text.section(QLatin1Char(' '), 1)) : text;
    const auto status = URLWorldSocket::refusedStatus(error);
    if (!status)
        return 0;
    const QString lead = frame.left(frame.indexOf(QLatin1String("%1")));
    if (!error.startsWith(lead))
        tarvik::fuzz::fail("a status read from a text that is not a refusal");
    qsizetype digits = 0;
    while (lead.size() + digits < error.size() && error[lead.size() + digits] >= u'0' && error[lead.size() + digits] <= u'9')
        ++digits;
    if (digits == 0 || digits > 3)
        tarvik::fuzz::fail("a status read from a text without one to three digits there");
    if (error.mid(lead.size(), digits).toInt() != *status)
        tarvik::fuzz::fail("a status other than the one the text names");
    return 0;
}
