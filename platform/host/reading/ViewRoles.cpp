#include "platform/host/reading/ViewRoles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "platform/host/reading/FormScreens.h"
#include "platform/host/reading/HiddenOrClear.h"
#include "platform/host/reading/LooseText.h"
#include "platform/host/reading/TapAnswer.h"
#include "platform/host/reading/ViewRecords.h"
#include "platform/host/reading/ViewTree.h"

#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/controls/BarButtonView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/SlidingSegmentedSwitch.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/PictureSheet.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

// `view` as a T, null when it is none. Whether it is one depends on its class alone, and most views asked
// are none of the many classes a reading tells apart: the answer for each class met is kept, and only a view
// that is one is cast.
template <typename T>
const T* as(const ui::View& view) {
    // By the address of the class's type information: a class met through two of them is kept twice.
    thread_local std::unordered_map<const std::type_info*, bool> isOne;
    const std::type_info* type = &typeid(view);
    auto known = isOne.find(type);
    if (known == isOne.end()) known = isOne.emplace(type, dynamic_cast<const T*>(&view) != nullptr).first;
    return known->second ? dynamic_cast<const T*>(&view) : nullptr;
}

// The kinds a tap sets or presses as they stand, and that grey out when they are off.
bool isControl(AccessKind kind) {
    switch (kind) {
        case AccessKind::Button:
        case AccessKind::Item:
        case AccessKind::Switch:
        case AccessKind::CheckBox:
        case AccessKind::RadioButton:
        case AccessKind::Link:
            return true;
        default:
            return false;
    }
}

std::string labelText(const ui::Label& label) {
    return label.attributedText() ? label.attributedText()->string() : label.text();
}

bool hasTapRecognizer(const ui::View& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get()) && recognizer->isEnabled()) {
            return true;
        }
    }
    return false;
}

// The view around `view` (or `view` itself) whose tap recogniser answers a tap on it, where that view is
// smaller than half the screen (a row, a card, a tile; not a whole screen that closes the keyboard on a tap);
// null when there is none.
const ui::View* tapAreaOf(const ui::View& view) {
    const ui::Size screen = ui::Screen::bounds().size;
    const double half = screen.width * screen.height / 2;
    for (const ui::View* v = &view; v != nullptr && as<ui::Window>(*v) == nullptr; v = v->superview()) {
        if (!v->isUserInteractionEnabled() && v != &view) {
            return nullptr;
        }
        const ui::Size size = v->bounds().size;
        if (size.width * size.height >= half) {
            return nullptr;
        }
        if (hasTapRecognizer(*v)) {
            return v;
        }
    }
    return nullptr;
}

bool inTappableArea(const ui::View& view) {
    return tapAreaOf(view) != nullptr;
}

// The row whose edit control (its delete control or delete button) `view` is; null for anything else.
const ui::TableViewCell* editedRowOf(const ui::View& view) {
    const auto* row = view.superview() != nullptr ? as<ui::TableViewCell>(*view.superview()) : nullptr;
    return row != nullptr && row->isEditControl(view) ? row : nullptr;
}

// The words of the pictures the program named for what they say that `view` (a control) shows as its own,
// its buttons' pictures: an add button's clock, a sale still to come. Empty where it shows none.
void collectPictureWords(const ui::View& view, std::string& out) {
    if (hiddenOrClear(view)) return;
    if (const auto* button = as<ui::Button>(view)) {
        const ui::ImageView& picture = button->imageView();
        const std::string& word = ui::accessibilityLabel(picture);
        if (!word.empty() && !hiddenOrClear(picture) && !picture.image().isEmpty() &&
            out.find(word) == std::string::npos)
            out += (out.empty() ? "" : " ") + word;
        return;
    }
    for (const auto& sub : view.subviews()) collectPictureWords(*sub, out);
}

std::string pictureWords(const ui::View& view) {
    std::string words;
    collectPictureWords(view, words);
    return words;
}

// `words` after `text`, where `text` does not say them already.
void appendWords(std::string& text, const std::string& words) {
    if (words.empty() || text.find(words) != std::string::npos) return;
    if (!text.empty()) text += ' ';
    text += words;
}

// The names of the labels, buttons and named pictures (a stamp, a tag, a button's picture) inside a cell, in
// order, for the cell's own name; page dots say where a list inside it is, not what the cell is.
void collectLabelText(const ui::View& view, std::string& out) {
    for (const auto& sub : view.subviews()) {
        if (hiddenOrClear(*sub) || as<ui::PageControl>(*sub) != nullptr) continue;
        // A row's edit controls act on the row; they are no text of it.
        if (editedRowOf(*sub) != nullptr) continue;
        const AccessKind kind = ViewRoles::kind(*sub);
        std::string own = kind == AccessKind::Label || kind == AccessKind::Button || kind == AccessKind::Image
                              ? ViewRoles::name(*sub)
                              : "";
        if (kind == AccessKind::Button) appendWords(own, pictureWords(*sub));
        if (!own.empty()) {
            if (!out.empty()) out += ' ';
            out += own;
        }
        if (kind == AccessKind::None) collectLabelText(*sub, out);
    }
}

// Whether a view inside `view` answers touches of its own: a control, or a view with a tap recogniser.
bool holdsOwnTouches(const ui::View& view) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || !sub->isUserInteractionEnabled()) continue;
        if (as<ui::Control>(*sub) != nullptr || hasTapRecognizer(*sub) || holdsOwnTouches(*sub)) return true;
    }
    return false;
}

// Whether `view` lays buttons the program named over parts of itself (a filter bar's columns, which the bar
// draws and its own tap tells apart): they are stops of their own, and it is none.
bool holdsNamedButtons(const ui::View& view) {
    return std::any_of(view.subviews().begin(), view.subviews().end(), [](const auto& sub) {
        return !sub->isHidden() && (ui::accessibilityTraits(*sub) & ui::AccessibilityTraitButton) != 0 &&
               !ui::accessibilityLabel(*sub).empty();
    });
}

// A plain view that a tap of its own answers (a shop's head, a goods tile, a service tile): smaller than half
// the screen, it writes what it is in labels and holds nothing else that answers touches or is a button of
// its own. It is read as one button named by its labels, as a row is, not text by text.
bool readsAsOne(const ui::View& view) {
    if (!view.isUserInteractionEnabled() || tapAreaOf(view) != &view || as<ui::Label>(view) != nullptr ||
        as<ui::ImageView>(view) != nullptr || as<ui::ScrollView>(view) != nullptr || holdsOwnTouches(view) ||
        holdsNamedButtons(view)) {
        return false;
    }
    std::string text;
    collectLabelText(view, text);
    return !text.empty();
}

// The texts an item is read by (readsAsItem): its labels, then the words of what lies on its picture (a
// stamp, a tag) and of the pictures its controls show that the program named (an add button's clock: the
// item's sale is still to come), so that it is read by its name first; not the rest of what a control inside
// it shows, which is read on its own.
void collectItemText(const ui::View& view, bool onPicture, std::string& plain, std::string& pictured) {
    for (const auto& sub : view.subviews()) {
        if (hiddenOrClear(*sub) || as<ui::PageControl>(*sub) != nullptr) continue;
        if (as<ui::Control>(*sub) != nullptr) {
            appendWords(pictured, pictureWords(*sub));
            continue;
        }
        const AccessKind kind = ViewRoles::kind(*sub);
        if (kind == AccessKind::None) {
            collectItemText(*sub, onPicture || as<ui::ImageView>(*sub) != nullptr, plain, pictured);
            continue;
        }
        if (kind != AccessKind::Label && kind != AccessKind::Image) continue;
        const std::string own = ViewRoles::name(*sub);
        std::string& out = onPicture ? pictured : plain;
        if (own.empty()) continue;
        if (!out.empty()) out += ' ';
        out += own;
    }
}

std::string itemText(const ui::View& view) {
    std::string plain;
    std::string pictured;
    collectItemText(view, false, plain, pictured);
    if (plain.empty() || pictured.empty()) return plain + pictured;
    return plain + ' ' + pictured;
}

// A plain view that a tap of its own answers (a goods tile, a card) that writes what it is in labels and
// holds controls of its own (its add button): an item. It is read as one button by its texts, name first, and
// the controls it holds come after it, each on its own; the items side by side in a row are read one after
// the other, each whole (FocusChain).
bool readsAsItem(const ui::View& view) {
    if (!view.isUserInteractionEnabled() || tapAreaOf(view) != &view || as<ui::Label>(view) != nullptr ||
        as<ui::ImageView>(view) != nullptr || as<ui::ScrollView>(view) != nullptr ||
        as<ui::Control>(view) != nullptr || as<ui::TableViewCell>(view) != nullptr ||
        as<ui::CollectionViewCell>(view) != nullptr || !holdsOwnTouches(view) || holdsNamedButtons(view)) {
        return false;
    }
    return !itemText(view).empty();
}

// Whether `row` shows a text inside `view` that is its own: a label that is not pressed, or pressed only with
// the row itself, rather than a text of something pressed inside it. Page dots are not its text (they say
// where a list inside it is).
bool holdsOwnText(const ui::View& view, const ui::View& row) {
    for (ui::View* object : ViewTree::children(view)) {
        if (as<ui::PageControl>(*object) != nullptr) continue;
        const bool pressed = ViewRoles::isPressable(*object);
        if (ViewRoles::kind(*object) == AccessKind::Label && !ViewRoles::name(*object).empty() &&
            (!pressed || tapAreaOf(*object) == &row))
            return true;
        if (!pressed && holdsOwnText(*object, row)) return true;
    }
    return false;
}

// Whether `view` is made of buttons that take touches (a stepper's minus and plus).
bool holdsButtons(const ui::View& view) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || !sub->isUserInteractionEnabled()) continue;
        if (as<ui::Button>(*sub) != nullptr || holdsButtons(*sub)) return true;
    }
    return false;
}

// Whether a pressable object lies inside `view`.
bool holdsPressable(const ui::View& view) {
    for (ui::View* object : ViewTree::children(view)) {
        if (ViewRoles::isPressable(*object) || holdsPressable(*object)) return true;
    }
    return false;
}

// Whether nothing of `view` shows: no text, no picture, in it or in anything it holds (a coloured box aside).
bool showsNothing(const ui::View& view) {
    if (!ui::accessibilityLabel(view).empty()) return false;
    if (const auto* label = as<ui::Label>(view); label != nullptr && !labelText(*label).empty()) return false;
    if (const auto* image = as<ui::ImageView>(view); image != nullptr && !image->image().isEmpty())
        return false;
    if (const auto* button = as<ui::Button>(view)) {
        if (!button->currentTitle().empty() || !button->currentImage().isEmpty() ||
            !button->currentBackgroundImage().isEmpty())
            return false;
    }
    return std::all_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& sub) { return sub->isHidden() || showsNothing(*sub); });
}

// A button that shows nothing and does nothing (a blank kept in a bar's place): room, not a control.
bool isBlankButton(const ui::View& view) {
    const auto* button = as<ui::Button>(view);
    return button != nullptr && !button->hasActions(ui::AllEvents) && !hasTapRecognizer(view) &&
           showsNothing(view);
}

// What the view's traits make of it, where they give it a role: None when they do not.
AccessKind traitKind(unsigned traits) {
    if ((traits & ui::AccessibilityTraitAdjustable) != 0) return AccessKind::Adjustable;
    if ((traits & ui::AccessibilityTraitToggle) != 0) return AccessKind::CheckBox;
    if ((traits & ui::AccessibilityTraitOption) != 0) return AccessKind::RadioButton;
    if ((traits & ui::AccessibilityTraitLink) != 0) return AccessKind::Link;
    if ((traits & ui::AccessibilityTraitButton) != 0) return AccessKind::Button;
    if ((traits & ui::AccessibilityTraitHeader) != 0) return AccessKind::Heading;
    return AccessKind::None;
}

std::string pagePosition(std::int64_t page, std::int64_t pages) {
    return "第 " + std::to_string(page + 1) + " 页，共 " + std::to_string(pages) + " 页";
}

// A page control reads where it is, as the phone's does.
std::string pagePosition(const ui::PageControl& dots) {
    return pagePosition(dots.currentPage(), dots.numberOfPages());
}

// Where `view` is among the pages of a strip that its dots count: `view` lies in a scroll view that pages,
// as wide as it. Empty when it is no such page. The rows of a list that pages are counted by the list.
std::string positionAmongPages(const ui::View& view) {
    const auto* strip = view.superview() != nullptr ? as<ui::ScrollView>(*view.superview()) : nullptr;
    const ui::PageControl* dots = strip != nullptr ? ViewRoles::pageDots(*strip) : nullptr;
    if (dots == nullptr || ViewRoles::holdsRows(*strip)) return {};
    const double width = strip->bounds().width();
    if (width <= 0 || std::abs(view.frame().width() - width) > 0.5) return {};
    const auto page = static_cast<std::int64_t>(std::lround(view.frame().x() / width));
    if (page < 0 || page >= dots->numberOfPages()) return {};
    return pagePosition(page, dots->numberOfPages());
}

// The segmented switch whose segment `view` is the title of; null when it is none.
const ui::SlidingSegmentedSwitch* stripOf(const ui::View& view) {
    const auto* strip =
        view.superview() != nullptr ? as<ui::SlidingSegmentedSwitch>(*view.superview()) : nullptr;
    return strip != nullptr && strip->segmentOf(view) ? strip : nullptr;
}

// Whether `view` lies inside a segmented switch without being one of its segments' titles: the slider and the
// titles drawn again over it, which say nothing the segments do not.
bool insideStrip(const ui::View& view) {
    for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
        if (as<ui::SlidingSegmentedSwitch>(*v) != nullptr) return stripOf(view) == nullptr;
    }
    return false;
}

// The wheel that `view` is a row of; null when it is none.
const ui::detail::PickerWheel* wheelOf(const ui::View& view) {
    const auto* wheel =
        view.superview() != nullptr ? as<ui::detail::PickerWheel>(*view.superview()) : nullptr;
    if (wheel == nullptr) return nullptr;
    const auto& rows = wheel->rows();
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.get() == &view; })
               ? wheel
               : nullptr;
}

// What a button shows beside its name: the words of its picture where the program named it (an add button's
// clock: a sale still to come), where its name does not say them; then, where it is named by its
// accessibility label and the row around it lays its texts and pictures over it (a row of a form: its title,
// then the place or the label picture chosen for it), the names of those that lie on the button and take no
// press of their own, the title left out.
std::string shownValue(const ui::View& view) {
    if (ViewRoles::kind(view) != AccessKind::Button) return {};
    const std::string name = ViewRoles::name(view);
    std::string text = pictureWords(view);
    if (!text.empty() && name.find(text) != std::string::npos) text.clear();
    if (ui::accessibilityLabel(view).empty() || view.superview() == nullptr) return text;
    const ui::Rect area = view.frame();
    for (const auto& sub : view.superview()->subviews()) {
        if (sub.get() == &view || hiddenOrClear(*sub) || !area.contains(sub->frame().center())) continue;
        const AccessKind kind = ViewRoles::kind(*sub);
        if ((kind != AccessKind::Label && kind != AccessKind::Image) || ViewRoles::isPressable(*sub))
            continue;
        const std::string shown = ViewRoles::name(*sub);
        if (shown.empty() || shown == name) continue;
        if (!text.empty()) text += ' ';
        text += shown;
    }
    return text;
}

// The hint a text field or text view shows while it is empty (its placeholder, empty where it has none);
// null for any other view.
const std::string* hintOf(const ui::View& view) {
    static const std::string none;
    if (const auto* field = as<ui::TextField>(view)) return &field->placeholder();
    if (const auto* area = as<ui::PlaceholderTextView>(view)) return &area->placeholder();
    return as<ui::TextView>(view) != nullptr ? &none : nullptr;
}

// A field is read by the title its form draws beside it (LooseText::fieldTitle). Its hint shows only while it
// holds nothing, and only then is it read: by that hint where the hint does not say the title already
// ("请输入收货人姓名" beside 收货人). What it holds shows in the hint's place: a field typed in reads it as
// its value; one read as a button (a tap opens a picker of what it holds), whose value a reader does not say,
// is named by it where no title is drawn beside it.
std::string fieldName(const ui::View& field, const std::string& hint) {
    const std::string title = LooseText::fieldTitle(field);
    if (const std::string held = ViewRoles::value(field); !held.empty())
        return title.empty() && ViewRoles::kind(field) == AccessKind::Button ? held : title;
    return title.empty() || hint.find(title) != std::string::npos ? hint : title;
}

}  // namespace

namespace {

// The kinds a view's class and traits give it before anything it holds or lies in is looked at: None when
// they give it none of these.
AccessKind ownKind(const ui::View& view) {
    if (as<ui::Window>(view)) return AccessKind::None;
    if (as<ui::AlertView>(view)) return AccessKind::Alert;
    const unsigned traits = ui::accessibilityTraits(view);
    if (as<ui::ActionSheet>(view) || as<ui::PictureSheet>(view) ||
        (traits & ui::AccessibilityTraitDialog) != 0)
        return AccessKind::Sheet;
    if (as<ui::ProgressHud>(view) || (traits & ui::AccessibilityTraitNotice) != 0) return AccessKind::Hud;
    if (as<ui::NavigationBar>(view)) return AccessKind::NavigationBar;
    if (as<ui::TabBar>(view) || (traits & ui::AccessibilityTraitTabBar) != 0) return AccessKind::TabBar;
    return AccessKind::None;
}

}  // namespace

AccessKind ViewRoles::kind(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::kind, [&] { return kindNow(view); });
}

AccessKind ViewRoles::kindNow(const ui::View& view) {
    if (as<ui::Window>(view)) return AccessKind::None;
    if (const AccessKind own = ownKind(view); own != AccessKind::None) return own;
    const unsigned traits = ui::accessibilityTraits(view);
    // A bar of tabs holds its tabs (asked of the bar alone: what the bar holds is not looked at).
    if (as<ui::TabBarButton>(view) ||
        (view.superview() != nullptr && ownKind(*view.superview()) == AccessKind::TabBar)) {
        return AccessKind::Tab;
    }
    // A segmented switch is a strip of tabs, its segments' titles the tabs.
    if (as<ui::SlidingSegmentedSwitch>(view)) return AccessKind::Tabs;
    if (stripOf(view) != nullptr) return AccessKind::Tab;
    if (insideStrip(view)) return AccessKind::None;
    const AccessKind byTraits = traitKind(traits);
    if (isBlankButton(view)) return AccessKind::None;
    if (as<ui::BarButtonView>(view) || as<ui::SheetButton>(view) || as<ui::Button>(view))
        return byTraits == AccessKind::None || byTraits == AccessKind::Heading ? AccessKind::Button
                                                                               : byTraits;
    // A field its screen marks as a button takes no typing: a tap on it opens a screen of its own (a picker
    // of what it holds), so it is read and pressed as the button it is.
    if (as<ui::TextField>(view)) return byTraits == AccessKind::Button ? byTraits : AccessKind::TextField;
    if (as<ui::TextView>(view)) return byTraits == AccessKind::Button ? byTraits : AccessKind::TextArea;
    if (as<ui::Switch>(view)) return AccessKind::Switch;
    if (as<ui::TableViewCell>(view) || as<ui::CollectionViewCell>(view)) {
        // A row that is one choice of several (a way to pay, a coupon) is read as that choice.
        return byTraits == AccessKind::CheckBox || byTraits == AccessKind::RadioButton ? byTraits
                                                                                       : AccessKind::Cell;
    }
    // A picker's wheel is a list of its rows, the one at the middle selected.
    if (wheelOf(view) != nullptr) return AccessKind::Cell;
    if (as<ui::detail::PickerWheel>(view)) return AccessKind::List;
    if (const auto* scroller = as<ui::ScrollView>(view)) {
        // A list that pages (a carousel, pages of icons) is read page by page: the rows it holds are the
        // pages beside the one that shows, not its items.
        return holdsRows(view) && !scroller->isPagingEnabled() ? AccessKind::List : AccessKind::ScrollView;
    }
    // Page dots say which page shows.
    if (as<ui::PageControl>(view)) return AccessKind::Label;
    if (const auto* label = as<ui::Label>(view)) {
        if (labelText(*label).empty() && ui::accessibilityLabel(view).empty()) return AccessKind::None;
        return byTraits == AccessKind::None ? AccessKind::Label : byTraits;
    }
    if (const auto* control = as<ui::Control>(view)) {
        // A control made of buttons (a stepper) holds them: they are pressed, not it.
        if (holdsButtons(view)) return AccessKind::None;
        if (byTraits != AccessKind::None) return byTraits;
        return control->hasActions(ui::TouchUpInside | ui::ValueChanged) ? AccessKind::Button
                                                                         : AccessKind::None;
    }
    if (as<ui::detail::EmbedsContent>(view)) return AccessKind::Embedded;
    if (FormScreens::titleOf(view) != nullptr) return AccessKind::Form;
    if (readsAsItem(view)) return AccessKind::Item;
    if (ui::accessibilityLabel(view).empty()) return readsAsOne(view) ? AccessKind::Button : AccessKind::None;
    if (byTraits != AccessKind::None) return byTraits;
    if (as<ui::ImageView>(view)) return AccessKind::Image;
    return hasTapRecognizer(view) ? AccessKind::Button : AccessKind::Label;
}

const ui::PageControl* ViewRoles::pageDots(const ui::View& strip) {
    const auto* scroller = as<ui::ScrollView>(strip);
    if (scroller == nullptr || !scroller->isPagingEnabled() || strip.superview() == nullptr) return nullptr;
    for (const auto& sibling : strip.superview()->subviews()) {
        const auto* dots = as<ui::PageControl>(*sibling);
        if (dots != nullptr && !dots->isHidden() && dots->numberOfPages() >= 2) return dots;
    }
    return nullptr;
}

bool ViewRoles::holdsRows(const ui::View& view) {
    return as<ui::TableView>(view) != nullptr || as<ui::CollectionView>(view) != nullptr;
}

bool ViewRoles::isLeaf(AccessKind kind) {
    switch (kind) {
        case AccessKind::Label:
        case AccessKind::Button:
        case AccessKind::TextField:
        case AccessKind::TextArea:
        case AccessKind::Switch:
        case AccessKind::CheckBox:
        case AccessKind::RadioButton:
        case AccessKind::Link:
        case AccessKind::Heading:
        case AccessKind::Image:
        case AccessKind::Tab:
        case AccessKind::Adjustable:
            return true;
        default:
            return false;
    }
}

std::string ViewRoles::name(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::name, [&] { return nameNow(view); });
}

std::string ViewRoles::nameNow(const ui::View& view) {
    // A control that edits a whole row (deletes it) says which row: its own word, then the row's reading.
    if (const ui::TableViewCell* row = editedRowOf(view)) {
        const std::string& label = ui::accessibilityLabel(view);
        const auto* sheet = as<ui::SheetButton>(view);
        std::string own = !label.empty() ? label : sheet != nullptr ? sheet->title() : std::string();
        const std::string rowName = name(*row);
        if (!rowName.empty()) own += (own.empty() ? "" : " ") + rowName;
        return own;
    }
    if (const std::string& label = ui::accessibilityLabel(view); !label.empty()) return label;
    if (const std::string* form = FormScreens::titleOf(view)) return *form;
    if (const auto* label = as<ui::Label>(view)) return labelText(*label);
    if (const auto* button = as<ui::Button>(view)) {
        const std::string title = button->currentTitle();
        if (!title.empty()) return title;
        // A button that writes its title in labels of its own. One that shows only a picture has no name
        // until it is given one: the picture's file name says nothing to the resident.
        std::string text;
        collectLabelText(view, text);
        return text;
    }
    if (const auto* bar = as<ui::BarButtonView>(view)) return bar->title();
    if (const auto* sheet = as<ui::SheetButton>(view)) return sheet->title();
    if (const auto* dots = as<ui::PageControl>(view)) return pagePosition(*dots);
    if (const auto* tab = as<ui::TabBarButton>(view)) return tab->item().title();
    if (const std::string* hint = hintOf(view)) return fieldName(view, *hint);
    if (const auto* alert = as<ui::AlertView>(view))
        return alert->title().empty() ? alert->message() : alert->title();
    if (const auto* sheet = as<ui::ActionSheet>(view)) return sheet->title();
    if (const auto* sheet = as<ui::PictureSheet>(view)) return sheet->title();
    if (const auto* hud = as<ui::ProgressHud>(view)) return hud->labelText();
    if (const auto* bar = as<ui::NavigationBar>(view)) {
        if (bar->titleView() == nullptr) return {};
        if (const auto* title = as<ui::Label>(*bar->titleView())) return labelText(*title);
        // A search field in the title's place is an object of its own, read by its placeholder.
        if (as<ui::TextField>(*bar->titleView()) != nullptr) return {};
        std::string text;
        collectLabelText(*bar->titleView(), text);
        return text;
    }
    // A cell, a control of the application's own that writes what it is in labels, or a view its own tap
    // answers that does: their texts; an item's, name first, without its controls'.
    const AccessKind own = kind(view);
    if (own == AccessKind::Item) return itemText(view);
    if (as<ui::TableViewCell>(view) || as<ui::CollectionViewCell>(view) ||
        (own != AccessKind::None && as<ui::Control>(view) != nullptr) || readsAsOne(view)) {
        std::string text;
        collectLabelText(view, text);
        return text;
    }
    return {};
}

bool ViewRoles::isSecret(const ui::View& view) {
    const auto* field = as<ui::TextField>(view);
    return field != nullptr && field->isSecureTextEntry();
}

std::string ViewRoles::value(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::value, [&] { return valueNow(view); });
}

std::string ViewRoles::valueNow(const ui::View& view) {
    if (const auto* field = as<ui::TextField>(view)) {
        if (!isSecret(view)) return field->text();
        std::string dots;
        for (std::size_t i = 0; i < ui::Utf16::length(field->text()); ++i) dots += "\u2022";
        return dots;
    }
    if (const auto* area = as<ui::TextView>(view)) return area->text();
    if (kind(view) == AccessKind::Adjustable) return ui::accessibilityValue(view);
    return {};
}

std::string ViewRoles::description(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::description, [&] { return descriptionNow(view); });
}

std::string ViewRoles::descriptionNow(const ui::View& view) {
    if (const auto* alert = as<ui::AlertView>(view)) return alert->title().empty() ? "" : alert->message();
    // A reader says a tab's name, role and place but not whether it is the one shown: the shown one says so
    // itself, before what else it tells (a badge).
    if (kind(view) == AccessKind::Tab && isSelected(view)) {
        const std::string& told = ui::accessibilityValue(view);
        return told.empty() ? kShownTab : std::string(kShownTab) + " " + told;
    }
    // An adjustable view reads its accessibility value as its value, not beside it.
    if (kind(view) == AccessKind::Adjustable) return {};
    // A page of a strip says which it is, of how many.
    if (std::string position = positionAmongPages(view); !position.empty()) return position;
    const std::string& value = ui::accessibilityValue(view);
    // A field read as a button by its title tells what it holds (what was picked in the screen it opens).
    if (value.empty() && (as<ui::TextField>(view) || as<ui::TextView>(view)) &&
        kind(view) == AccessKind::Button && name(view) != ViewRoles::value(view))
        return ViewRoles::value(view);
    // A field read by its title tells its hint beside it while the hint shows (it holds nothing).
    if (const std::string* hint = hintOf(view);
        hint != nullptr && value.empty() && ui::accessibilityLabel(view).empty() &&
        ViewRoles::value(view).empty() && fieldName(view, *hint) != *hint)
        return *hint;
    return value.empty() ? shownValue(view) : value;
}

bool ViewRoles::isPressable(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::pressable, [&] { return isPressableNow(view); });
}

bool ViewRoles::isPressableNow(const ui::View& view) {
    if (!isEnabled(view)) return false;
    const AccessKind role = kind(view);
    if (isControl(role)) return true;
    switch (role) {
        case AccessKind::Tab:
        case AccessKind::TextField:
        case AccessKind::TextArea:
            return true;
        case AccessKind::Cell:
            // A row that shows nothing (a shelf without goods) is room between rows, not a control: a stop
            // there would be read by no name.
            if (showsNothing(view)) return false;
            // A row read in its turn that a tap does nothing on (a charge and its amount) is read, not
            // pressed.
            if (isReadInTurn(view) && TapAnswer::of(view) == nullptr) return false;
            // A row whose texts all lie in what is pressed inside it (a shop's head and its goods) is their
            // container, not a control; so is a row without text that only holds controls.
            return !holdsPressable(view) || holdsOwnText(view, view);
        case AccessKind::Label:
        case AccessKind::Heading:
        case AccessKind::Image:
            return inTappableArea(view);
        default:
            return false;
    }
}

const ui::View* ViewRoles::itemAround(const ui::View& view) {
    for (const ui::View* v = view.superview(); v != nullptr && as<ui::Window>(*v) == nullptr;
         v = v->superview()) {
        if (kind(*v) == AccessKind::Item) return v;
    }
    return nullptr;
}

bool ViewRoles::readByItem(const ui::View& view) {
    const AccessKind own = kind(view);
    if (own != AccessKind::Label && own != AccessKind::Image) return false;
    for (const ui::View* v = view.superview(); v != nullptr && as<ui::Window>(*v) == nullptr;
         v = v->superview()) {
        // A text of a control is the control's; one pressed on its own is a stop of its own.
        if (as<ui::Control>(*v) != nullptr) return false;
        const AccessKind around = kind(*v);
        if (around == AccessKind::Item) return tapAreaOf(view) == v || tapAreaOf(view) == nullptr;
        if (around != AccessKind::None) return false;
    }
    return false;
}

bool ViewRoles::isEnabled(const ui::View& view) {
    if (const auto* control = as<ui::Control>(view)) return control->isEnabled();
    if (const auto* label = as<ui::Label>(view)) return label->isEnabled();
    if (const auto* bar = as<ui::BarButtonView>(view)) return !bar->item() || bar->item()->isEnabled();
    return true;
}

bool ViewRoles::looksEnabled(const ui::View& view) {
    return isEnabled(view) && (ui::accessibilityTraits(view) & ui::AccessibilityTraitNotEnabled) == 0;
}

bool ViewRoles::isSelected(const ui::View& view) {
    if ((ui::accessibilityTraits(view) & ui::AccessibilityTraitSelected) != 0) return true;
    if (const auto* tab = as<ui::TabBarButton>(view)) return tab->isSelected();
    if (const auto* strip = stripOf(view)) return strip->segmentOf(view) == strip->selectedIndex();
    if (const auto* cell = as<ui::TableViewCell>(view)) return cell->isSelected();
    if (const auto* cell = as<ui::CollectionViewCell>(view)) return cell->isSelected();
    if (const auto* control = as<ui::Control>(view)) return control->isSelected();
    if (const auto* wheel = wheelOf(view)) {
        const std::int64_t middle = wheel->rowAtMiddle();
        return middle >= 0 && wheel->rows()[static_cast<std::size_t>(middle)].get() == &view;
    }
    return false;
}

bool ViewRoles::isCheckable(const ui::View& view) {
    const AccessKind own = kind(view);
    return own == AccessKind::Switch || own == AccessKind::CheckBox || own == AccessKind::RadioButton ||
           (ui::accessibilityTraits(view) & (ui::AccessibilityTraitToggle | ui::AccessibilityTraitOption)) !=
               0;
}

bool ViewRoles::isChecked(const ui::View& view) {
    if (const auto* toggle = as<ui::Switch>(view)) return toggle->isOn();
    return isCheckable(view) && isSelected(view);
}

bool ViewRoles::isGreyed(const ui::View& view) {
    return !looksEnabled(view) && isControl(kind(view)) && !name(view).empty();
}

bool ViewRoles::isReadingStop(const ui::View& view) {
    return isPressable(view) || isReadInTurn(view) || isGreyed(view) || isAdjustable(view);
}

bool ViewRoles::isAdjustable(const ui::View& view) {
    return kind(view) == AccessKind::Adjustable && isEnabled(view);
}

bool ViewRoles::isReadInTurn(const ui::View& view) {
    const unsigned traits = ui::accessibilityTraits(view);
    return (traits & (ui::AccessibilityTraitHeader | ui::AccessibilityTraitSummaryElement)) != 0 &&
           !name(view).empty();
}

}  // namespace host
