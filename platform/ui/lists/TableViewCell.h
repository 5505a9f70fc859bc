#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/views/View.h"

namespace ui {

class ImageView;
class Label;
class SheetButton;

// A row of a table. Put custom content in contentView(); the standard styles lay out a text label, a detail
// label and an image on their own. The table sizes the cell, shows the separator below it and recycles it
// through its reuse identifier: override prepareForReuse() to clear what the previous row left.
class TableViewCell : public View {
  public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class EditingStyle { None, Delete, Insert };

    explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = {});
    ~TableViewCell() override;

    Style style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    View& contentView() const { return *contentView_; }
    const std::shared_ptr<View>& contentViewPointer() const { return contentView_; }
    // Made on first use.
    Label& textLabel();
    // None for the default style.
    Label* detailTextLabel();
    bool hasTextLabel() const { return static_cast<bool>(textLabel_); }
    // Made on first use; shown at the left, before the labels, when it holds an image (not in the value-2
    // style).
    ImageView& imageView();

    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    bool showsDeleteConfirmation() const { return static_cast<bool>(deleteButton_); }
    // Shows or hides the red delete button at the right edge (after a swipe, or the editing control).
    void showDeleteConfirmation(const std::string& title);
    void hideDeleteConfirmation();
    // What the delete button does; the table sets it.
    void setDeleteHandler(std::function<void()> handler) { onDelete_ = std::move(handler); }
    // Presses the delete button, as a tap on it does; false when it is not showing.
    bool pressDeleteConfirmation();
    // The controls that edit the row rather than show it: the delete control (−) of the editing mode and
    // the delete button, each null while not shown. They act on the whole row, so a reader names them with
    // it, and the row's own reading leaves them out.
    View* editingControl() const { return editingControl_.get(); }
    View* deleteConfirmationButton() const;
    bool isEditControl(const View& view) const;

    // Set by the table: the line along the bottom edge.
    void setSeparator(bool visible, const Color& color, double leftInset);

    virtual void prepareForReuse();
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    void updateSelectionLook();
    double accessoryWidth() const;

    Style style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailLabel_;
    std::shared_ptr<ImageView> imageView_;
    AccessoryType accessoryType_ = AccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<Label> accessoryMark_;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> defaultSelectedBackground_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    std::shared_ptr<View> editingControl_;
    std::shared_ptr<SheetButton> deleteButton_;
    std::function<void()> onDelete_;
    bool separatorVisible_ = false;
    Color separatorColor_;
    double separatorInset_ = 15.0;
};

}  // namespace ui
