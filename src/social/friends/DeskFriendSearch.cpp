/*
 * Folds the query once and each name as it is tested, then copies the entries whose folded name
 * contains the folded query. Friends are filtered first, then riders met, each in a single pass.
 * An empty query, or one made only of accent marks, folds to nothing and so matches every name.
 */
#include "social/friends/DeskFriendSearch.h"

#include <QString>

namespace tarvik {

std::string DeskFriendSearch::folded(const std::string& text)
{
    // Decomposed, the accents are marks of their own that can be dropped.
    const QString decomposed = QString::fromStdString(text).normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing)
            continue;
        kept.append(c);
    }
    // Both sides of a comparison come through here, so "RENÉE" and "renee" both end as "renee".
    return kept.toCaseFolded().toStdString();
}

DeskFriendSearch DeskFriendSearch::run(const std::string& query, const std::vector<Friend>& friends,
                                       const std::vector<FriendSuggestion>& suggestions,
                                       const std::set<std::string>& friendIDs)
{
    const std::string wanted = folded(query);
    const auto matches = [&wanted](const std::string& name) { return folded(name).find(wanted) != std::string::npos; };
    DeskFriendSearch found;
    for (const Friend& f : friends)
        if (matches(f.name))
            found.friends.push_back(f);
    // The ID decides who is a friend already, not the name, so a namesake of a friend still shows.
    for (const FriendSuggestion& s : suggestions)
        if (!friendIDs.contains(s.id) && matches(s.name))
            found.suggestions.push_back(s);
    return found;
}

} // namespace tarvik
