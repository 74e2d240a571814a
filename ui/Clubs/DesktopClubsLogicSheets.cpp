// The create and join sheets of the clubs page: the new club's texts and colour, the join code,
// and the requests they send.

#include "DesktopClubsLogic.h"

#include "DeskClubRows.h"

#include "events/DeskClub.h"
#include "events/store/DeskSocial.h"
#include "social/FriendInvite.h"

#include <QPointer>
#include <QTextBoundaryFinder>

namespace tarvik {

QList<QColor> DesktopClubsLogic::swatches()
{
    QList<QColor> out;
    for (const uint32_t rgb : {0xC8303Au, 0x1E2B4Du, 0x1C8C8Cu, 0x2E8A4Fu, 0x7A2335u, 0x2F5FB8u, 0xB4581Fu, 0x3B3B42u})
        out.push_back(DeskClubRows::color(rgb));
    return out;
}

QString DesktopClubsLogic::typing(const QString& code)
{
    return QString::fromStdString(FriendInvite::typing(code.toStdString()));
}

bool DesktopClubsLogic::completeCode(const QString& code)
{
    // The length is taken after normalizing, so the text as typed need not be eight characters
    // long.
    return FriendInvite::normalize(code.toStdString()).size() == 8;
}

QString DesktopClubsLogic::limited(const QString& value, int limit)
{
    if (value.size() <= limit)
        return value;
    // Steps by whole visible characters, because a plain cut could split a surrogate pair or part
    // an accent from its letter.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, value);
    qsizetype cut = 0;
    // With limit 3, "ab" and an emoji of two units have boundaries at 1, 2 and 4. As 4 is over the
    // limit, the cut stays at 2. A first character longer than the limit leaves an empty text.
    for (qsizetype next = characters.toNextBoundary(); next != -1 && next <= limit; next = characters.toNextBoundary())
        cut = next;
    return value.left(cut);
}

int DesktopClubsLogic::nameLength(const QString& name)
{
    const QString trimmed = name.trimmed();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    // Each boundary after the start ends one character, and -1 means the end. A blank name trims
    // to nothing and counts 0.
    while (characters.toNextBoundary() != -1)
        ++count;
    return count;
}

QString DesktopClubsLogic::initials(const QString& name)
{
    return QString::fromStdString(DeskClub::initials(name.toStdString()));
}

void DesktopClubsLogic::create(const QString& name, const QString& place, const QString& about, const QColor& color)
{
    // One request at a time: a second press while the first runs is dropped, and so is a name that
    // is too short once trimmed.
    if (isCreating || nameLength(name) < 2 || !homeLogic)
        return;
    isCreating = true;
    problem.clear();
    emit sheetStateChanged();
    const QPointer<DesktopClubsLogic> self(this);
    const QPointer<DeskSocial> social(store());
    // QColor gives 0xAARRGGBB and the mask drops the alpha: 0xFFC8303A becomes 0xC8303A, the form
    // used in swatches().
    const uint32_t rgb = static_cast<uint32_t>(color.rgb()) & 0xFFFFFF;
    // The lambda captures nothing and takes everything as parameters. A coroutine keeps its
    // parameters in its own frame, while captures would vanish with the temporary lambda at the
    // first suspension.
    [](QPointer<DesktopClubsLogic> self, QPointer<DeskSocial> social, std::string name, std::string place, std::string about,
       uint32_t rgb) -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            if (social)
                co_await social->createClub(std::move(name), std::move(place), std::move(about), rgb);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // The page may have been destroyed during the wait, so no member is touched before this
        // check.
        if (!self)
            co_return;
        if (!failure) {
            // Closing the sheet clears isCreating and the problem too, so only the failure path
            // resets them by hand.
            self->setSheet(QString());
            co_return;
        }
        self->isCreating = false;
        self->problem = QString::fromStdString(*failure);
        emit self->sheetStateChanged();
    }(self, social, name.toStdString(), place.toStdString(), about.toStdString(), rgb);
}

void DesktopClubsLogic::join(const QString& code)
{
    if (isSending || !completeCode(code) || !homeLogic)
        return;
    isSending = true;
    emit sheetStateChanged();
    // Parameters instead of captures, for the same reason as in create().
    [](QPointer<DesktopClubsLogic> self, QPointer<DeskSocial> social, std::string code) -> QCoro::Task<> {
        DeskSocial::JoinOutcome result;
        if (social)
            result = co_await social->join(std::move(code));
        if (!self)
            co_return;
        // Cleared together with setting the outcome and before the one signal, so the sheet never
        // shows an answer while still marked as sending.
        self->isSending = false;
        self->outcome = {true, result.requested, QString::fromStdString(result.text)};
        emit self->sheetStateChanged();
    }(QPointer<DesktopClubsLogic>(this), QPointer<DeskSocial>(store()), code.toStdString());
}

void DesktopClubsLogic::editJoinCode()
{
    // Without an answer there is nothing to clear, and typing causes no needless signal.
    if (!outcome.answered || outcome.requested)
        return;
    outcome = {};
    emit sheetStateChanged();
}

} // namespace tarvik
