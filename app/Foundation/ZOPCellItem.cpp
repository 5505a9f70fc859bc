/*
 * Builds menu items and carries out their taps. The shorter factories all end in the four-argument
 * one, so its accessory default applies to them too, and then set their extra field on the result.
 */
#include "app/Foundation/ZOPCellItem.h"

std::shared_ptr<ZOPCellItem> ZOPCellItem::itemWithTitle(std::string title, std::string image,
                                                        std::int64_t accessoryType, Action action) {
    auto item = std::make_shared<ZOPCellItem>();
    item->title_ = std::move(title);
    item->image_ = std::move(image);
    item->action_ = std::move(action);
    // A 0 becomes 1 while a 3 stays 3; only setAccessoryType(0) afterwards gives an item without
    // an accessory.
    item->accessoryType_ = accessoryType == 0 ? kAccessoryDisclosureIndicator : accessoryType;
    return item;
}

std::shared_ptr<ZOPCellItem> ZOPCellItem::itemWithTitle(std::string title, std::string image, Action action) {
    return itemWithTitle(std::move(title), std::move(image), kAccessoryDisclosureIndicator,
                         std::move(action));
}

std::shared_ptr<ZOPCellItem> ZOPCellItem::itemWithTitle(std::string title, Action action) {
    return itemWithTitle(std::move(title), std::string(), std::move(action));
}

std::shared_ptr<ZOPCellItem> ZOPCellItem::itemWithTitleDetail(std::string title, std::string detail,
                                                              Action action) {
    auto item = itemWithTitle(std::move(title), std::move(action));
    item->detail_ = std::move(detail);
    return item;
}

std::shared_ptr<ZOPCellItem> ZOPCellItem::itemWithTitleDisabel(std::string title, bool disabel,
                                                               Action action) {
    auto item = itemWithTitle(std::move(title), std::move(action));
    item->disabel_ = disabel;
    return item;
}

std::shared_ptr<ZOPCellItem> ZOPCellItem::actionNeedLogin() {
    needLogin_ = true;
    // Needs an item already owned by a shared_ptr, as the factories' results are; on any other,
    // shared_from_this throws.
    return shared_from_this();
}

void ZOPCellItem::performTap(ZOPCellItem& item, bool userSignedIn, const LoginPresenter& presentLogin) {
    if (!item.action_) return;
    if (item.needLogin_ && !userSignedIn) {
        if (!presentLogin) return;
        // The weak reference keeps a pending login from holding the item alive. The action is
        // checked again because the item may be gone, or its action cleared, by the time sign-in
        // succeeds.
        presentLogin([weak = item.weak_from_this()] {
            if (auto self = weak.lock(); self && self->action_) self->action_(*self);
        });
        return;
    }
    item.action_(item);
}
