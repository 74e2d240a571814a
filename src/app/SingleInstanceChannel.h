#pragma once

#include "foundation/ScheduledWork.h"

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>

class QLocalSocket;

namespace tarvik {

class Scheduler;

// Keeps one running app per user: a later launch hands its links and files to the running one
// over a local socket in a folder of the user's runtime directory that only the user can enter.
// A launch sends each link on a connection of its own, ended by a newline (an empty line asks
// only for the window), and the running app answers "ok" once it took the link or "no" when it
// refused it; only then does the later launch count it as handed over. A launch of an older
// version ends its link by closing the connection instead, unanswered. The receiving side takes
// only connections of the same user and only links of the known shapes, from a few connections
// at a time, each closed once `deadlineSeconds` have passed since it came, however it trickles.
// Main thread only, but `forward` (the later launch's side) blocks on sockets of its own and may
// run on any thread.
class SingleInstanceChannel final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* folderName = "tarvik";
    static constexpr const char* socketName = "instance";
    // Later launches hand over one link at a time, so a few open connections serve several
    // launches at once; more are closed as they come.
    static constexpr int maximumConnections = 8;
    // A launch writes its link at once; a connection still open this long after it came is closed.
    static constexpr double deadlineSeconds = 5.0;
    static constexpr const char* acceptedAnswer = "ok\n";
    static constexpr const char* refusedAnswer = "no\n";

    // How a later launch's hand-over went.
    enum class Handover {
        delivered,  // the running app answered that it took every link
        refused,    // it answered that it could not take a link (no link of the app)
        unanswered, // a running app was reached but gave no answer (busy, hung, or went away)
        nobody,     // no app runs: this launch becomes the running one
    };
    // What the later launch tells the rider when a hand-over failed; empty for delivered and nobody.
    static QString handoverText(Handover handover);
    // Which link or file was not opened, and why: a file that is no workout file by its name and
    // the kinds that open; anything else by its scheme, host and path.
    static QString refusalText(const QUrl& link);

    // What a connection sent so far, read as one message: complete at its first newline, or
    // when the connection `ended` (an older launch); too long once past OpenedLink::maximumLength.
    struct Frame {
        enum class State { partial, complete, tooLong };
        State state = State::partial;
        QByteArray message;    // the message without its newline, when complete
        bool answered = false; // a message ended by a newline, whose sender waits for the answer
    };
    static Frame frame(const QByteArray& received, bool ended);

    // `runtimeDirectory` empty: the user's runtime directory ($XDG_RUNTIME_DIR). `siteHost` is the
    // product's web site host whose links are accepted. `scheduler` times the connections'
    // deadlines (the live one when none).
    explicit SingleInstanceChannel(QString runtimeDirectory = {}, QString siteHost = {}, std::shared_ptr<Scheduler> scheduler = nullptr,
                                   QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    // The socket's path; empty when there is no usable runtime directory.
    QString socketPath() const;
    // Hands `links` to a running instance and waits for its answers (at most `answerMilliseconds`
    // each); this launch may end when they were delivered.
    // `refused`, when given, gets the links the running app answered it could not take.
    Handover forward(const QList<QUrl>& links, int answerMilliseconds = 5000, QList<QUrl>* refused = nullptr) const;
    // A later launch's whole hand-over: files that are no workout files stay here, since the
    // running app would refuse them (with none left the window only comes forward), the rest is
    // forwarded. `said` holds a sentence for each link not opened, and one for no answer.
    struct Outcome {
        Handover handover = Handover::nobody;
        QStringList said;
    };
    Outcome handOver(const QList<QUrl>& links, int answerMilliseconds = 5000) const;
    // Becomes the running instance; false when no socket could be made (the app still runs).
    bool listen();
    // The connections open now.
    int connections() const { return static_cast<int>(deadlines.size()); }

signals:
    void opened(const QUrl& url);
    // A later launch without a link: the window should come forward.
    void raised();

private:
    void accept();
    bool prepareFolder() const;
    // What a connection sent so far; `done` once it was answered or its deadline closed it.
    struct Incoming {
        QByteArray bytes;
        bool done = false;
    };
    // Takes what `socket` sent so far (all of it when it `ended`); answers and closes it once whole.
    void take(QLocalSocket* socket, Incoming& incoming, bool ended);

    QString runtime;
    QString site;
    std::shared_ptr<Scheduler> scheduler;
    QLocalServer server;
    std::map<QLocalSocket*, ScheduledWork> deadlines;
};

} // namespace tarvik
