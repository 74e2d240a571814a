#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace tarvik {

// The links of a rich text as the keyboard walks them: read from the text's document (its
// anchors, a link split by a bold word counted once), one of them marked. The marked link is
// the one Return opens and assistive tools name; Tab steps it on and, past the last one, hands
// the keys on to the next control.
class DeskTextLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    // The item that takes the keys for the links: entering it by Shift+Tab marks the last link,
    // any other way the first.
    Q_PROPERTY(QQuickItem* keyItem READ keyItem WRITE setKeyItem NOTIFY keyItemChanged)
    Q_PROPERTY(int count READ count NOTIFY linksChanged)
    // The text's words without markup, as a screen reader reads them.
    Q_PROPERTY(QString words READ words NOTIFY linksChanged)
    // -1 while the text holds no link.
    Q_PROPERTY(int marked READ marked WRITE setMarked NOTIFY markedChanged)
    Q_PROPERTY(QString markedHref READ markedHref NOTIFY markedChanged)
    Q_PROPERTY(QString markedWords READ markedWords NOTIFY markedChanged)
    // Document positions of the marked link's first character and just past its last.
    Q_PROPERTY(int markedStart READ markedStart NOTIFY markedChanged)
    Q_PROPERTY(int markedEnd READ markedEnd NOTIFY markedChanged)

public:
    struct Link {
        QString href;
        QString words;
        int start = 0;
        int end = 0;
    };

    explicit DeskTextLinks(QObject* parent = nullptr) : QObject(parent) {}

    // The links of a document in reading order.
    static QVector<Link> read(const QTextDocument& document);

    QQuickTextDocument* document() const { return quickDocument; }
    void setDocument(QQuickTextDocument* document);
    QQuickItem* keyItem() const { return keys; }
    void setKeyItem(QQuickItem* item);
    int count() const { return int(links.size()); }
    QString words() const { return plain; }
    int marked() const { return markedIndex; }
    void setMarked(int index);
    QString markedHref() const { return markedLink().href; }
    QString markedWords() const { return markedLink().words; }
    int markedStart() const { return markedLink().start; }
    int markedEnd() const { return markedLink().end; }

    // Marks the next (or previous) link; false, leaving the mark, when there is none that way.
    Q_INVOKABLE bool step(bool forward);

signals:
    void documentChanged();
    void keyItemChanged();
    void linksChanged();
    void markedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reread();
    Link markedLink() const { return markedIndex >= 0 && markedIndex < count() ? links[markedIndex] : Link {}; }

    QPointer<QQuickTextDocument> quickDocument;
    QPointer<QQuickItem> keys;
    QVector<Link> links;
    QString plain;
    int markedIndex = -1;
};

} // namespace tarvik
