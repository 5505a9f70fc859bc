#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZKSegmentItem.h"
#include "platform/core/ObserverToken.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/Font.h"

enum ZKSegmentStyle : int {
    ZKSegmentStyleUnderline = 0,
    ZKSegmentStylePill = 1,
    ZKSegmentStylePlain = 2,
    ZKSegmentStyleDarkUnderline = 3,
};

// A horizontally scrolling bar of titles (or pictures) with one selected entry, marked by a coloured title
// and an indicator (an underline or a filled rounded box) that slides under it. A tap selects an entry, tells
// the owner its index and scrolls the bar so that the entry shows. A short row is widened to fill the bar
// unless noNeedFixWidth() is set. The style decides the indicator, the colours and the margin, once, at
// construction; font, margin and colours apply to entries set afterwards.
class ZKSegment : public ui::ScrollView {
  public:
    using ItemClickBlock = std::function<void(std::int64_t index)>;

    static constexpr const char* kVersion = "1.0.2";
    static constexpr double kAnimationDuration = 0.3;
    // What the pill style adds to a title's width.
    static constexpr double kPillPadding = 16.0;

    ZKSegment();
    explicit ZKSegment(const ui::Rect& frame);
    ZKSegment(const ui::Rect& frame, int style);
    static std::shared_ptr<ZKSegment> zk_segmentWithFrame(const ui::Rect& frame, int style);
    ~ZKSegment() override;

    void zk_setItemTitles(const std::vector<std::string>& titles);
    // Replaces the entries; an empty list changes nothing.
    void zk_setItems(const std::vector<std::shared_ptr<ZKSegmentItem>>& items);
    const std::vector<std::shared_ptr<ZKSegmentItem>>& zk_items() const { return allItems_; }
    // Selects an entry as a tap would; with callback false the click block is not called. Indexes outside the
    // entries are ignored.
    void zk_itemClickByIndex(std::int64_t index, bool callback = true);

    const ui::Color& zk_itemDefaultColor() const { return itemDefaultColor_; }
    void setZk_itemDefaultColor(const ui::Color& color) { itemDefaultColor_ = color; }
    const ui::Color& zk_itemSelectedColor() const { return itemSelectedColor_; }
    void setZk_itemSelectedColor(const ui::Color& color) { itemSelectedColor_ = color; }
    const ui::Color& zk_itemStyleSelectedColor() const { return itemStyleSelectedColor_; }
    // Stores the indicator colour and recolours the indicator.
    void setZk_itemStyleSelectedColor(const ui::Color& color);
    // Only stores the indicator colour.
    void setItemStyleSelectedColor(const ui::Color& color) { itemStyleSelectedColor_ = color; }
    const ui::Color& zk_backgroundColor() const { return segmentBackgroundColor_; }
    void setSegmentBackgroundColor(const ui::Color& color);
    const ui::Font& zk_itemFont() const { return itemFont_; }
    void setZk_itemFont(const ui::Font& font) { itemFont_ = font; }
    double zk_itemMargin() const { return itemMargin_; }
    void setZk_itemMargin(double margin) { itemMargin_ = margin; }
    const ItemClickBlock& zk_itemClickBlock() const { return itemClickBlock_; }
    void setZk_itemClickBlock(ItemClickBlock block) { itemClickBlock_ = std::move(block); }
    bool noNeedFixWidth() const { return noNeedFixWidth_; }
    void setNoNeedFixWidth(bool keep) { noNeedFixWidth_ = keep; }
    int segmentStyle() const { return segmentStyle_; }
    // Changes only the widths of entries measured afterwards.
    void setSegmentStyle(int style) { segmentStyle_ = style; }

    // -1 when nothing is selected.
    std::int64_t zk_selectedItemIndex() const;
    std::shared_ptr<ZKSegmentItem> zk_selectedItem() const;
    static std::string zk_version() { return kVersion; }

    // The indicator and the entry buttons in entry order (a button's tag is its index).
    ui::View& buttonStyle() const { return *buttonStyle_; }
    const std::vector<std::shared_ptr<ui::Button>>& buttonList() const { return buttonList_; }

    // An entry's width: its picture scaled to the bar's height, or its title's width (plus the pill's
    // padding).
    double itemWidthFromSegmentStyle(const ZKSegmentItem& item) const;
    // The width of a title in the entry font, rounded up to a whole point.
    double textWidthWithFont(const ui::Font& font, const std::string& text) const;
    // The content offset that brings a button into view, or none when the offset stays.
    std::optional<ui::Point> offsetShowingButton(const ui::Button& button) const;

  private:
    void commonInit();
    void buttonStyleFromSegmentStyle();
    void createItem(const ZKSegmentItem& item, std::size_t index);
    void fiexButtonWidth();
    void resetButtonsFrame();
    void itemClick(ui::Button& button, bool callback);
    void moveIndicator(double x, double width);
    void onZKSegmentItemImageDownloadSuccess();

    int segmentStyle_ = ZKSegmentStyleUnderline;
    double buttonStyleY_ = 0;
    double buttonStyleHeight_ = 0;
    double buttonStyleCornerRadius_ = 0;
    bool buttonStyleMasksToBounds_ = false;

    ui::Color itemDefaultColor_;
    ui::Color itemSelectedColor_;
    ui::Color itemStyleSelectedColor_;
    ui::Color segmentBackgroundColor_;
    ui::Font itemFont_;
    double itemMargin_ = 0;
    ItemClickBlock itemClickBlock_;
    bool noNeedFixWidth_ = false;

    std::shared_ptr<ui::View> buttonStyle_;
    double maxWidth_ = 0;
    std::vector<std::shared_ptr<ui::Button>> buttonList_;
    std::vector<std::shared_ptr<ZKSegmentItem>> allItems_;
    std::weak_ptr<ui::Button> buttonSelected_;
    core::ObserverToken imageObserver_;
};
