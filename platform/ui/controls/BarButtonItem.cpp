/*
 * Builds bar items and decides what they show and do. The factories start from a default item and
 * fill in the fields of their kind; displayTitle later reads those fields back to choose the text,
 * and performAction runs the stored callback.
 */
#include "platform/ui/controls/BarButtonItem.h"

namespace ui {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = std::move(title);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(Image image, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(SystemItem systemItem, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->isSystem_ = true;
    item->systemItem_ = systemItem;
    // Done is the one system item that gets the Done style, which BarButtonView draws in bold.
    item->style_ = systemItem == SystemItem::Done ? Style::Done : Style::Plain;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    // Carries no action, so a tap does nothing. The width is stored as given, negative values
    // included.
    auto item = withSystemItem(SystemItem::FixedSpace);
    item->width_ = width;
    return item;
}

void BarButtonItem::performAction() {
    // Calling an empty std::function throws, so an item without an action is skipped here.
    if (enabled_ && action_) action_(*this);
}

std::string BarButtonItem::displayTitle() const {
    // An image or a custom view hides a title that was also set.
    if (!isSystem_) return image_.isEmpty() && !customView_ ? title_ : std::string();
    switch (systemItem_) {
        case SystemItem::Done:
            return "完成";
        case SystemItem::Cancel:
            return "取消";
        case SystemItem::Edit:
            return "编辑";
        case SystemItem::Save:
            return "存储";
        case SystemItem::Add:
            return "+";
        case SystemItem::Undo:
            return "撤销";
        case SystemItem::Redo:
            return "重做";
        default:
            // Spaces, and items such as Search or Trash, have no text.
            return {};
    }
}

}  // namespace ui
