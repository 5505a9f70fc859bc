#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// What a screen reader keeps of the objects it hears of: the role each was told with the first time the
// reader asked (told it is there or gone, or met walking a list), kept for as long as the object's id lives,
// as the desktop's accessibility library keeps it. A reader counts a list's items by those roles ("list with
// 10 items"), so an object told with another role at any moment may be counted out for good.
class HeardRoles {
  public:
    // The role `object` was first heard with; it is heard now when it never was. An object that answers
    // another role now than the one heard is noted, once (takeChanges()).
    QAccessible::Role of(QAccessibleInterface& object) {
        const QAccessible::Role now = object.role();
        const auto [heard, first] = roles_.try_emplace(QAccessible::uniqueId(&object), now);
        if (!first && heard->second != now && noted_.insert(heard->first).second) {
            changes_.push_back(std::string("'") + object.text(QAccessible::Name).toStdString() +
                               "' heard as role " + std::to_string(heard->second) + ", now told " +
                               std::to_string(now));
        }
        return heard->second;
    }
    // Asks again every object heard so far that still answers, as a reader asks of the objects it is told
    // are gone (a pushed screen or a pop-up took their place).
    void askAgain() {
        for (const auto& [id, role] : roles_) {
            if (QAccessibleInterface* object = QAccessible::accessibleInterface(id)) of(*object);
        }
    }
    // How many of the objects `list` holds a reader counts as its items: those heard with `itemRole`.
    int items(QAccessibleInterface& list, QAccessible::Role itemRole) {
        int count = 0;
        for (int i = 0; i < list.childCount(); ++i) {
            QAccessibleInterface* object = list.child(i);
            if (object != nullptr && of(*object) == itemRole) ++count;
        }
        return count;
    }
    // The objects told with another role than the one first heard since the last call, with both roles.
    std::vector<std::string> takeChanges() { return std::exchange(changes_, {}); }

  private:
    std::map<QAccessible::Id, QAccessible::Role> roles_;
    std::vector<std::string> changes_;
    // The objects whose change is noted already: each is noted once.
    std::set<QAccessible::Id> noted_;
};

}  // namespace qvtest
