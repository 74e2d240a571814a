#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tarvik::testing {

// Keeps the Qt messages (debug, info, warning, critical) written on any thread while it lives,
// and passes each on to the handler before it, so they still show in the test's output. One at a
// time; the messages Qt writes itself ("DelegateModel::cancel: ...") and a category's lines
// ("tarvik.ride.desktop: ...", with the category before the text) alike.
class QtMessageLog {
public:
    QtMessageLog();
    ~QtMessageLog();
    QtMessageLog(const QtMessageLog&) = delete;
    QtMessageLog& operator=(const QtMessageLog&) = delete;

    QStringList messages() const;
    // How many of the messages hold `text`.
    int count(const QString& text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous = nullptr;
};

} // namespace tarvik::testing
