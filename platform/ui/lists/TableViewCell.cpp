#include "platform/ui/lists/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"

namespace ui {

namespace {
constexpr double kMargin = 15.0;
constexpr double kAccessoryWidth = 33.0;
constexpr double kDeleteButtonWidth = 82.0;
constexpr double kEditingIndent = 38.0;
const Color kSelectedGray = Color::rgb255(217, 217, 217);
const Color kDetailGray = Color::rgb255(142, 142, 147);
const Color kDeleteRed = Color::rgb255(255, 59, 48);
// What the row's delete confirmation says, and what a screen reader reads for the minus that shows it.
constexpr const char* kDeleteTitle = "删除";
}  // namespace

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setBackgroundColor(Color::clear());
    contentView_->setOpaque(false);
    addSubview(contentView_);
}

TableViewCell::~TableViewCell() = default;

Label& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(style_ == Style::Subtitle ? Font::system(16) : Font::system(17));
        textLabel_->setBackgroundColor(Color::clear());
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return *textLabel_;
}

Label* TableViewCell::detailTextLabel() {
    if (style_ == Style::Default) return nullptr;
    if (!detailLabel_) {
        detailLabel_ = std::make_shared<Label>();
        detailLabel_->setFont(style_ == Style::Subtitle ? Font::system(11) : Font::system(17));
        detailLabel_->setTextColor(style_ == Style::Subtitle ? Color::black() : kDetailGray);
        detailLabel_->setBackgroundColor(Color::clear());
        if (style_ == Style::Value1) detailLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailLabel_);
        setNeedsLayout();
    }
    return detailLabel_.get();
}

ImageView& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        imageView_->setBackgroundColor(Color::clear());
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return *imageView_;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    if (accessoryMark_) {
        accessoryMark_->removeFromSuperview();
        accessoryMark_.reset();
    }
    if (type != AccessoryType::None) {
        accessoryMark_ = std::make_shared<Label>();
        accessoryMark_->setBackgroundColor(Color::clear());
        accessoryMark_->setTextAlignment(TextAlignment::Center);
        switch (type) {
            case AccessoryType::DisclosureIndicator:
                accessoryMark_->setText("›");
                accessoryMark_->setFont(Font::system(24));
                accessoryMark_->setTextColor(Color::rgb255(199, 199, 204));
                break;
            case AccessoryType::Checkmark:
                accessoryMark_->setText("✓");
                accessoryMark_->setFont(Font::system(17));
                accessoryMark_->setTextColor(Color::rgb255(0, 122, 255));
                break;
            default:
                accessoryMark_->setText("ⓘ");
                accessoryMark_->setFont(Font::system(20));
                accessoryMark_->setTextColor(Color::rgb255(0, 122, 255));
                break;
        }
        if (!accessoryView_) addSubview(accessoryMark_);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) {
        if (accessoryMark_) accessoryMark_->removeFromSuperview();
        addSubview(accessoryView_);
        updateSelectionLook();
    } else if (accessoryMark_) {
        addSubview(accessoryMark_);
    }
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateSelectionLook();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    updateSelectionLook();
}

void TableViewCell::updateSelectionLook() {
    const bool show = (selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None;
    std::shared_ptr<View> background = selectedBackgroundView_;
    if (!background) {
        if (!defaultSelectedBackground_) {
            defaultSelectedBackground_ = std::make_shared<View>();
            defaultSelectedBackground_->setBackgroundColor(kSelectedGray);
        }
        background = defaultSelectedBackground_;
    }
    if (defaultSelectedBackground_ && defaultSelectedBackground_ != background) {
        defaultSelectedBackground_->removeFromSuperview();
    }
    if (show) {
        background->setFrame(bounds());
        if (background->superview() != this) {
            if (backgroundView_) {
                insertSubviewAbove(background, backgroundView_.get());
            } else {
                insertSubview(background, 0);
            }
        }
    } else if (background->superview() == this) {
        background->removeFromSuperview();
    }
    if (textLabel_) textLabel_->setHighlighted(show);
    if (detailLabel_) detailLabel_->setHighlighted(show);
    // A picture as accessory shows its highlighted image with the row, as the labels do.
    if (auto* mark = dynamic_cast<ImageView*>(accessoryView_.get())) mark->setHighlighted(show);
}

void TableViewCell::setEditing(bool editing, bool) {
    if (editing_ == editing) return;
    editing_ = editing;
    hideDeleteConfirmation();
    if (editing) {
        auto control = std::make_shared<SheetButton>("−", Font::boldSystem(17), Color::white(), [this] {
            if (deleteButton_) {
                hideDeleteConfirmation();
            } else {
                showDeleteConfirmation(kDeleteTitle);
            }
        });
        setAccessibilityLabel(*control, kDeleteTitle);
        control->setBackgroundColor(kDeleteRed);
        control->layer().setCornerRadius(11.0);
        control->setClipsToBounds(true);
        editingControl_ = control;
        addSubview(editingControl_);
    } else if (editingControl_) {
        editingControl_->removeFromSuperview();
        editingControl_.reset();
    }
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::showDeleteConfirmation(const std::string& title) {
    if (deleteButton_) return;
    deleteButton_ = std::make_shared<SheetButton>(title, Font::system(17), Color::white(),
                                                  [this] { pressDeleteConfirmation(); });
    deleteButton_->setBackgroundColor(kDeleteRed);
    addSubview(deleteButton_);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

bool TableViewCell::pressDeleteConfirmation() {
    if (!deleteButton_) return false;
    auto keep = sharedFromThis();
    hideDeleteConfirmation();
    if (onDelete_) {
        auto handler = onDelete_;
        handler();
    }
    return true;
}

View* TableViewCell::deleteConfirmationButton() const {
    return deleteButton_.get();
}

bool TableViewCell::isEditControl(const View& view) const {
    return &view == editingControl_.get() || &view == deleteConfirmationButton();
}

void TableViewCell::setSeparator(bool visible, const Color& color, double leftInset) {
    if (separatorVisible_ == visible && separatorColor_ == color && separatorInset_ == leftInset) return;
    separatorVisible_ = visible;
    separatorColor_ = color;
    separatorInset_ = leftInset;
    setNeedsDisplay();
}

void TableViewCell::prepareForReuse() {
    hideDeleteConfirmation();
    setHighlighted(false, false);
    setSelected(false, false);
}

double TableViewCell::accessoryWidth() const {
    if (accessoryView_) return accessoryView_->frame().width() + kMargin;
    return accessoryType_ == AccessoryType::None ? 0.0 : kAccessoryWidth;
}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    const double indent = editingControl_ ? kEditingIndent : 0.0;
    // The delete button does not squeeze the content: a swiped row slides left by its width to show it. In
    // editing the row stays beside its delete control (which takes the confirmation back), under the button.
    const double slide = deleteButton_ && !editingControl_ ? kDeleteButtonWidth : 0.0;
    const double right = accessoryWidth();
    contentView_->setFrame(Rect(indent - slide, 0, std::max(0.0, b.width() - indent - right), b.height()));
    if (backgroundView_) backgroundView_->setFrame(b);
    if (defaultSelectedBackground_ && defaultSelectedBackground_->superview() == this) {
        defaultSelectedBackground_->setFrame(b);
    }
    if (selectedBackgroundView_ && selectedBackgroundView_->superview() == this)
        selectedBackgroundView_->setFrame(b);
    if (editingControl_) editingControl_->setFrame(Rect(8, std::round((b.height() - 22) / 2), 22, 22));
    if (deleteButton_) {
        deleteButton_->setFrame(Rect(b.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, b.height()));
        bringSubviewToFront(deleteButton_.get());
    }
    if (accessoryView_) {
        const Rect f = accessoryView_->frame();
        accessoryView_->setFrame(Rect(b.width() - kMargin - f.width(),
                                      std::round((b.height() - f.height()) / 2), f.width(), f.height()));
        accessoryView_->setHidden(static_cast<bool>(deleteButton_));
    } else if (accessoryMark_) {
        accessoryMark_->setFrame(Rect(b.width() - kAccessoryWidth, 0, kAccessoryWidth - 8, b.height()));
        accessoryMark_->setHidden(static_cast<bool>(deleteButton_));
    }

    // Standard styles.
    const Rect c = contentView_->bounds();
    double x = kMargin;
    // An image sits at the left margin, centred vertically, at its own size (no taller than the cell); the
    // labels start a margin after it.
    if (imageView_) {
        const Size image = imageView_->image().size();
        const bool shown = style_ != Style::Value2 && image.width > 0 && image.height > 0;
        imageView_->setHidden(!shown);
        if (shown) {
            const double h = std::min(image.height, c.height());
            const double w = image.width * h / image.height;
            imageView_->setFrame(Rect(kMargin, std::round((c.height() - h) / 2.0), w, h));
            x = kMargin + w + kMargin;
        }
    }
    const double width = std::max(0.0, c.width() - x - (right > 0 ? 0.0 : kMargin));
    if (textLabel_ && (!detailLabel_ || style_ == Style::Default)) {
        textLabel_->setFrame(Rect(x, 0, width, c.height()));
    } else if (textLabel_ || detailLabel_) {
        Label& text = textLabel();
        Label& detail = *detailTextLabel();
        if (style_ == Style::Subtitle) {
            const double th = std::ceil(text.font().lineHeight());
            const double dh = detail.text().empty() ? 0.0 : std::ceil(detail.font().lineHeight());
            const double top = std::round((c.height() - th - dh) / 2.0);
            text.setFrame(Rect(x, top, width, th));
            detail.setFrame(Rect(x, top + th, width, dh));
        } else if (style_ == Style::Value2) {
            text.setFrame(Rect(x, 0, 67, c.height()));
            detail.setFrame(Rect(x + 73, 0, std::max(0.0, width - 73), c.height()));
        } else {
            const double dw = std::min(width, std::ceil(detail.sizeThatFits(Size(width, c.height())).width));
            detail.setFrame(Rect(x + width - dw, 0, dw, c.height()));
            text.setFrame(Rect(x, 0, std::max(0.0, width - dw - 8), c.height()));
        }
    }
}

void TableViewCell::drawRect(GraphicsContext& context, const Rect&) {
    if (!separatorVisible_) return;
    const Rect b = bounds();
    context.fillRect(Rect(separatorInset_, b.height() - 0.5, b.width() - separatorInset_, 0.5),
                     separatorColor_);
}

}  // namespace ui
