#pragma once

#include "DeskFriendRow.h"
#include "foundation/CancelToken.h"
#include "social/FriendInvite.h"
#include "social/friends/FriendsStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// The friends panel of the top bar over the rider's friends store: its tabs, the friends split
// by who rides now, the friend whose ride history is open, the requests both ways, the add card
// with its code field and the rider's own code. It holds the panel's view state only; every list
// is read from the store as it is now, and every action is one store operation. While it lives it
// keeps the store fresh at the open panel's pace and loads the rider's code once.
class DeskFriendsPanelLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    // "friends" or "requests".
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool adding READ adding WRITE setAdding NOTIFY addingChanged)
    // The friend whose history is open, as the row showed them when it was clicked; empty when none.
    Q_PROPERTY(tarvik::DeskFriendRow selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedChanged)
    Q_PROPERTY(QString hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(QString codeInput READ codeInput WRITE setCodeInput NOTIFY codeInputChanged)
    Q_PROPERTY(bool addingCode READ addingCode NOTIFY addingCodeChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // The last redeem's sentence and its kind ("sent", "friends", "failed"); empty before any.
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeKind READ outcomeKind NOTIFY outcomeChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    // "%lld riding", empty while nobody rides.
    Q_PROPERTY(QString ridingText READ ridingText NOTIFY changed)
    Q_PROPERTY(bool hasFriends READ hasFriends NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskFriendRow> ridingNow READ ridingNow NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskFriendRow> recent READ recent NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskFriendRow> incoming READ incoming NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskFriendRow> outgoing READ outgoing NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The rider's own code as shown ("ABCD-2345"), "—" until it has loaded.
    Q_PROPERTY(QString inviteShown READ inviteShown NOTIFY changed)
    Q_PROPERTY(bool hasInviteCode READ hasInviteCode NOTIFY changed)

public:
    explicit DeskFriendsPanelLogic(QObject* parent = nullptr);
    ~DeskFriendsPanelLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    FriendsStore* store() const { return friends.data(); }
    void setStore(FriendsStore* value);
    QString tab() const { return shownTab; }
    void setTab(const QString& value);
    bool adding() const { return addCardOpen; }
    void setAdding(bool value);
    DeskFriendRow selected() const { return selection.value_or(DeskFriendRow()); }
    bool hasSelection() const { return selection.has_value(); }
    QString hovered() const { return hoveredID; }
    QString codeInput() const { return typed; }
    void setCodeInput(const QString& value);
    bool addingCode() const { return redeeming; }
    bool canSend() const;
    QString outcomeText() const;
    QString outcomeKind() const;
    bool copied() const { return copyShown; }
    bool signedIn() const;
    QString ridingText() const;
    bool hasFriends() const;
    QList<DeskFriendRow> ridingNow() const;
    QList<DeskFriendRow> recent() const;
    QList<DeskFriendRow> incoming() const;
    QList<DeskFriendRow> outgoing() const;
    QString errorText() const;
    QString inviteShown() const;
    bool hasInviteCode() const;

    // The header's add button: forgets the last outcome and opens or closes the card.
    Q_INVOKABLE void toggleAdd();
    // Escape: closes the add card when open, else leaves a friend's history.
    Q_INVOKABLE void escape();
    // Opens the history of a friend who shares it; others are not opened.
    Q_INVOKABLE void select(const QString& friendID);
    Q_INVOKABLE void back();
    Q_INVOKABLE void enter(const QString& friendID);
    Q_INVOKABLE void leave(const QString& friendID);
    // Redeems the typed code when it has 8 letters and digits and none is being sent.
    Q_INVOKABLE void addCode();
    Q_INVOKABLE void accept(const QString& personID);
    Q_INVOKABLE void drop(const QString& personID);
    // Puts the invitation sentence on the clipboard and shows "Copied" for 2 seconds.
    Q_INVOKABLE void copyInvite();
    // Hands the invitation sentence to the desktop's mail program.
    Q_INVOKABLE void shareInvite();
    // The sentence that goes with the rider's code.
    Q_INVOKABLE QString shareText() const;

signals:
    void storeChanged();
    void tabChanged();
    void addingChanged();
    void selectedChanged();
    void hoveredChanged();
    void codeInputChanged();
    void addingCodeChanged();
    void canSendChanged();
    void outcomeChanged();
    void copiedChanged();
    void changed();

private:
    void restart();
    void setRedeeming(bool value);
    void setCopied(bool value);
    QCoro::Task<> redeem();
    QCoro::Task<> revertCopy();

    QPointer<FriendsStore> friends;
    QString shownTab = QStringLiteral("friends");
    bool addCardOpen = false;
    std::optional<DeskFriendRow> selection;
    QString hoveredID;
    QString typed;
    bool redeeming = false;
    std::optional<FriendInvite::Outcome> outcome;
    bool copyShown = false;
    bool complete = false;
    CancelSource running;
};

} // namespace tarvik
