#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"

namespace ui {

class View;

// An entry of a navigation bar: a text or image button, a system button, a fixed or flexible space, or any
// view of the application's own (a custom view).
class BarButtonItem {
  public:
    enum class Style { Plain, Bordered, Done };
    enum class SystemItem {
        Done,
        Cancel,
        Edit,
        Save,
        Add,
        FlexibleSpace,
        FixedSpace,
        Compose,
        Reply,
        Action,
        Organize,
        Bookmarks,
        Search,
        Refresh,
        Stop,
        Camera,
        Trash,
        Play,
        Pause,
        Rewind,
        FastForward,
        Undo,
        Redo
    };
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Style style = Style::Plain,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withImage(Image image, Style style = Style::Plain,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withSystemItem(SystemItem item, Action action = {});
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    // A fixed space of `width` points; a negative width pulls the next item towards the screen edge.
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    BarButtonItem() = default;
    virtual ~BarButtonItem() = default;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const Image& image() const { return image_; }
    void setImage(Image image) { image_ = std::move(image); }
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    bool isSystemItem() const { return isSystem_; }
    SystemItem systemItem() const { return systemItem_; }
    bool isSpace() const {
        return isSystem_ &&
               (systemItem_ == SystemItem::FixedSpace || systemItem_ == SystemItem::FlexibleSpace);
    }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const Color& tintColor() const { return tint_; }
    void setTintColor(Color color) { tint_ = std::move(color); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // What a tap on the item does: runs the action when the item is enabled.
    void performAction();

    // The text the bar shows for a titled or system item ("" for spaces, images and custom views).
    std::string displayTitle() const;

  private:
    std::string title_;
    Image image_;
    Style style_ = Style::Plain;
    bool isSystem_ = false;
    SystemItem systemItem_ = SystemItem::Done;
    double width_ = 0.0;
    std::shared_ptr<View> customView_;
    bool enabled_ = true;
    Color tint_;
    int tag_ = 0;
    Action action_;
};

}  // namespace ui
