/*
 * Keeps one scrolling wheel per component and turns its resting offset into a selected row.
 * Loading is lazy: layout or a query triggers reloadAllComponents, and selections made earlier
 * wait in pendingSelection_. loadComponent asks the data source and delegate for sizes and rows,
 * then puts the wheel on its selected row. When a drag, deceleration or animation ends, settle
 * snaps the wheel to a whole row and tells the delegate if the row changed. Data source and
 * delegate callbacks may call back into the picker, which shapes the order of several steps.
 */
#include "platform/ui/controls/PickerView.h"

#include <algorithm>

#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/text/Label.h"

namespace ui {

namespace {
const Color kIndicatorColor = Color::rgb255(204, 204, 204);
constexpr double kTitleFontSize = 21.0;
}  // namespace

PickerView::PickerView() : PickerView(Rect()) {}

PickerView::PickerView(const Rect& frame)
    : View(frame), topLine_(std::make_shared<View>()), bottomLine_(std::make_shared<View>()) {
    setClipsToBounds(true);
    setBackgroundColor(Color::clear());
    setOpaque(false);
    for (const auto& line : {topLine_, bottomLine_}) {
        line->setBackgroundColor(kIndicatorColor);
        // The lines lie over the wheels and must let touches through to them.
        line->setUserInteractionEnabled(false);
        addSubview(line);
    }
}

PickerView::~PickerView() {
    // Wheels are shared and may outlive the picker, so their ways of calling back are cut here.
    for (auto& c : components_) {
        c.wheel->setDelegate(nullptr);
        c.wheel->onRowTapped = nullptr;
    }
}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_ = dataSource;
    // Once loaded, layout only places the wheels again; rows from a new source need a reload.
    setNeedsLayout();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    setNeedsLayout();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
    showsSelectionIndicator_ = shows;
    topLine_->setHidden(!shows);
    bottomLine_->setHidden(!shows);
}

void PickerView::ensureLoaded() {
    if (!loaded_) reloadAllComponents();
}

std::int64_t PickerView::numberOfComponents() {
    ensureLoaded();
    return static_cast<std::int64_t>(components_.size());
}

std::int64_t PickerView::numberOfRowsInComponent(std::int64_t component) {
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents()) return 0;
    return components_[static_cast<std::size_t>(component)].wheel->rowCount();
}

Size PickerView::rowSizeForComponent(std::int64_t component) {
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents()) return {};
    const auto& c = components_[static_cast<std::size_t>(component)];
    return {c.width, c.rowHeight};
}

View* PickerView::viewForRow(std::int64_t row, std::int64_t component) {
    // A bad component counts as having 0 rows, so this one test rejects both a bad row and a bad
    // component.
    if (row < 0 || row >= numberOfRowsInComponent(component)) return nullptr;
    return components_[static_cast<std::size_t>(component)]
        .wheel->rows()[static_cast<std::size_t>(row)]
        .get();
}

std::int64_t PickerView::indexOf(const ScrollView& wheel) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].wheel.get() == &wheel) return static_cast<std::int64_t>(i);
    }
    return -1;
}

void PickerView::reloadAllComponents() {
    // Set before the data source is asked, because a query it makes on the picker would otherwise
    // start another reload through ensureLoaded.
    loaded_ = true;
    const std::int64_t count =
        dataSource_ != nullptr ? std::max<std::int64_t>(0, dataSource_->numberOfComponentsInPickerView(*this))
                               : 0;
    // Surplus wheels go from the end, so the remaining ones keep their index and selected row.
    while (static_cast<std::int64_t>(components_.size()) > count) {
        auto& last = components_.back();
        last.wheel->setDelegate(nullptr);
        last.wheel->onRowTapped = nullptr;
        last.wheel->removeFromSuperview();
        components_.pop_back();
    }
    while (static_cast<std::int64_t>(components_.size()) < count) {
        Component c;
        c.wheel = std::make_shared<detail::PickerWheel>();
        c.wheel->setDelegate(this);
        // The picker must already be owned by a shared_ptr here; otherwise the weak pointer is
        // empty and taps do nothing. The wheel is captured raw because a shared pointer held in
        // its own callback would keep it alive forever.
        std::weak_ptr<View> weakSelf = weak_from_this();
        detail::PickerWheel* wheel = c.wheel.get();
        c.wheel->onRowTapped = [weakSelf, wheel](std::int64_t row) {
            if (weakSelf.expired()) return;
            // The tap only starts the scroll; the selection changes when the end of the animation
            // reaches settle.
            wheel->setContentOffset({0, wheel->offsetForRow(row)}, true);
        };
        insertSubviewBelow(c.wheel, topLine_.get());
        components_.push_back(std::move(c));
    }
    // Entries beyond the last wheel are dropped, and loadComponent clamps the rest to the rows
    // that exist.
    for (std::size_t i = 0; i < pendingSelection_.size() && i < components_.size(); ++i) {
        components_[i].selected = pendingSelection_[i];
    }
    pendingSelection_.clear();
    for (std::int64_t i = 0; i < count; ++i) loadComponent(i);
}

void PickerView::reloadComponent(std::int64_t component) {
    if (!loaded_) {
        reloadAllComponents();
        return;
    }
    if (component < 0 || component >= static_cast<std::int64_t>(components_.size())) return;
    loadComponent(component);
}

void PickerView::loadComponent(std::int64_t index) {
    auto& c = components_[static_cast<std::size_t>(index)];
    auto keep = c.wheel;  // a delegate may reload from inside a wheel's own callback
    const std::int64_t rows =
        dataSource_ != nullptr
            ? std::max<std::int64_t>(0, dataSource_->pickerViewNumberOfRowsInComponent(*this, index))
            : 0;
    const auto count = static_cast<double>(components_.size());
    // Equal shares after the gaps: three wheels in a width of 310 get (310 - 10) / 3 = 100 each.
    const double share = count > 0 ? (bounds().width() - kComponentSpacing * (count - 1)) / count : 0;
    c.width = share;
    c.rowHeight = kDefaultRowHeight;
    if (delegate_ != nullptr) {
        if (auto w = delegate_->pickerViewWidthForComponent(*this, index)) c.width = *w;
        // A height must be above 0 to replace the default, while a width is taken as given.
        if (auto h = delegate_->pickerViewRowHeightForComponent(*this, index); h && *h > 0) c.rowHeight = *h;
    }
    // All wheels are placed again, since one changed width shifts the whole centred group.
    placeWheels();
    std::vector<std::shared_ptr<View>> views;
    views.reserve(static_cast<std::size_t>(rows));
    const auto& old = keep->rows();
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::shared_ptr<View> reusing =
            static_cast<std::size_t>(r) < old.size() ? old[static_cast<std::size_t>(r)] : nullptr;
        // The delegate is offered the old view of the same row for reuse. Only when it returns
        // none is a label built and the title asked for.
        std::shared_ptr<View> view =
            delegate_ != nullptr ? delegate_->pickerViewViewForRow(*this, r, index, reusing) : nullptr;
        if (!view) {
            auto label = std::make_shared<Label>();
            label->setFont(Font::system(kTitleFontSize));
            label->setTextAlignment(TextAlignment::Center);
            label->setBackgroundColor(Color::clear());
            label->setOpaque(false);
            if (delegate_ != nullptr) {
                if (auto title = delegate_->pickerViewTitleForRow(*this, r, index)) label->setText(*title);
            }
            view = label;
        }
        views.push_back(std::move(view));
    }
    keep->setRows(std::move(views), c.rowHeight);
    // A reload keeps the selection where it can: row 9 becomes 3 when 4 rows remain, and 0 stands
    // in when there are none.
    c.selected = rows == 0 ? 0 : std::clamp<std::int64_t>(c.selected, 0, rows - 1);
    // Stopped first, so that a scroll still under way does not carry the wheel off the row set
    // next.
    keep->stopScrolling();
    keep->setContentOffset({0, keep->offsetForRow(c.selected)});
}

void PickerView::placeWheels() {
    double total = 0;
    for (const auto& c : components_) total += c.width;
    if (!components_.empty()) total += kComponentSpacing * static_cast<double>(components_.size() - 1);
    // Centres the group: two wheels of 100 with a gap of 5 take 205, so in a width of 320 they
    // start at 57.5 and 162.5.
    double x = (bounds().width() - total) / 2.0;
    const double h = bounds().height();
    double band = kDefaultRowHeight;
    for (auto& c : components_) {
        // Saved and put back around setFrame, so that a new frame does not turn the wheel.
        const Point offset = c.wheel->contentOffset();
        c.wheel->setFrame({x, 0, c.width, h});
        c.wheel->setContentOffset(offset);
        x += c.width + kComponentSpacing;
        band = c.rowHeight;
    }
    // The lines span all wheels, so the first one's row height decides the band.
    if (!components_.empty()) band = components_.front().rowHeight;
    const double top = (h - band) / 2.0;
    topLine_->setFrame({0, top, bounds().width(), 0.5});
    // Both lines lie inside the band: with a height of 216 and a band of 32 they start at 92 and
    // 123.5.
    bottomLine_->setFrame({0, top + band - 0.5, bounds().width(), 0.5});
}

void PickerView::layoutSubviews() {
    if (!loaded_) {
        reloadAllComponents();
        return;
    }
    placeWheels();
    for (auto& c : components_) {
        // A wheel in motion is left alone, since settle will choose its row; the others return to
        // their selected row.
        if (!c.wheel->isDragging() && !c.wheel->isDecelerating() && !c.wheel->isScrollAnimating()) {
            c.wheel->setContentOffset({0, c.wheel->offsetForRow(c.selected)});
        }
    }
}

void PickerView::selectRow(std::int64_t row, std::int64_t component, bool animated) {
    if (!loaded_) {
        if (component < 0) return;
        if (pendingSelection_.size() <= static_cast<std::size_t>(component)) {
            // Skipped components default to row 0: choosing row 4 in component 2 first gives {0,
            // 0, 4}. The upper limit is applied at loading, when the row count is known.
            pendingSelection_.resize(static_cast<std::size_t>(component) + 1, 0);
        }
        pendingSelection_[static_cast<std::size_t>(component)] = std::max<std::int64_t>(0, row);
        return;
    }
    if (component < 0 || component >= static_cast<std::int64_t>(components_.size())) return;
    auto& c = components_[static_cast<std::size_t>(component)];
    const std::int64_t rows = c.wheel->rowCount();
    if (rows == 0) return;
    // Stored before the scroll, so settle finds the same row when the animation ends there and
    // does not tell the delegate.
    c.selected = std::clamp<std::int64_t>(row, 0, rows - 1);
    c.wheel->setContentOffset({0, c.wheel->offsetForRow(c.selected)}, animated);
}

std::int64_t PickerView::selectedRowInComponent(std::int64_t component) {
    if (!loaded_) {
        // Before loading, this answers with the waiting selection, or 0 if there is none; it does
        // not trigger a load.
        return component >= 0 && static_cast<std::size_t>(component) < pendingSelection_.size()
                   ? pendingSelection_[static_cast<std::size_t>(component)]
                   : 0;
    }
    if (component < 0 || component >= static_cast<std::int64_t>(components_.size())) return -1;
    const auto& c = components_[static_cast<std::size_t>(component)];
    return c.wheel->rowCount() == 0 ? -1 : c.selected;
}

void PickerView::settle(detail::PickerWheel& wheel) {
    const std::int64_t index = indexOf(wheel);
    if (index < 0) return;
    // Holds the wheel in case a callback reloads the picker and drops it while this method still
    // uses it.
    auto keep = components_[static_cast<std::size_t>(index)].wheel;
    const std::int64_t row = wheel.rowAtMiddle();
    if (row < 0) return;
    const double y = wheel.offsetForRow(row);
    if (wheel.contentOffset().y != y) wheel.setContentOffset({0, y});
    auto& c = components_[static_cast<std::size_t>(index)];
    // An unchanged row ends here, so the delegate hears of each change once even if several scroll
    // callbacks lead here.
    if (row == c.selected) return;
    c.selected = row;
    // Keeps the picker alive while the delegate runs. The row is already stored, so the delegate
    // reads the new selection.
    auto self = shared_from_this();
    if (delegate_ != nullptr) delegate_->pickerViewDidSelectRow(*this, row, index);
}

void PickerView::scrollViewWillEndDragging(ScrollView& scrollView, Point, Point& target) {
    const std::int64_t index = indexOf(scrollView);
    if (index < 0) return;
    const auto& wheel = *components_[static_cast<std::size_t>(index)].wheel;
    // Changing the proposed resting offset lets the wheel slow down onto a whole row instead of
    // jumping there afterwards.
    if (wheel.rowCount() > 0) target.y = wheel.offsetForRow(wheel.rowAtOffset(target.y));
}

void PickerView::scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate) {
    // If the wheel still decelerates, the choice waits for scrollViewDidEndDecelerating. The cast
    // holds because the picker makes itself the delegate of PickerWheels only.
    if (!decelerate) settle(static_cast<detail::PickerWheel&>(scrollView));
}

void PickerView::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    settle(static_cast<detail::PickerWheel&>(scrollView));
}

void PickerView::scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {
    settle(static_cast<detail::PickerWheel&>(scrollView));
}

}  // namespace ui
