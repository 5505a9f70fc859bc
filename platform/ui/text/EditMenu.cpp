/*
 * Builds a window-sized clear view holding a strip of command buttons, and runs the chosen command
 * on the text input. The commands are worked out once, when the menu is shown, and a press is
 * checked against that list. The menu holds its input weakly, and a single weak reference tracks
 * the menu on screen, so neither keeps the other object alive. Both a command and a touch beside
 * the strip end in dismiss().
 */
#include "platform/ui/text/EditMenu.h"

#include <algorithm>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {

constexpr double kHeight = 36.0;
constexpr double kPadding = 12.0;
constexpr double kGap = 8.0;

// Weak, so the window's view tree decides how long the menu lives.
std::weak_ptr<EditMenu>& shown() {
    static std::weak_ptr<EditMenu> menu;
    return menu;
}

TextInput* inputOf(View& view) {
    return dynamic_cast<TextInput*>(&view);
}

}  // namespace

std::vector<std::string> EditMenu::commandsFor(const TextInput& input) {
    std::vector<std::string> out;
    const bool selected = input.selectedRange().length > 0;
    if (!selected && input.hasText()) {
        out.emplace_back(kSelect);
        out.emplace_back(kSelectAll);
    }
    // A selection in an input that refuses copying offers neither cut nor copy.
    if (selected && input.canCopy()) {
        out.emplace_back(kCut);
        out.emplace_back(kCopy);
    }
    if (input.canPaste()) out.emplace_back(kPaste);
    // A selection of part of the text can grow to all of it.
    if (selected && input.selectedRange().length < input.textLength()) out.emplace_back(kSelectAll);
    return out;
}

std::shared_ptr<EditMenu> EditMenu::showFor(View& input) {
    TextInput* text = inputOf(input);
    Window* window = input.window();
    if (text == nullptr || window == nullptr) return nullptr;
    // Focus comes first, so the commands are computed from the input as it is once focused. The
    // old menu goes before that list is known to hold anything, so an empty list leaves no menu
    // showing.
    if (!input.isFirstResponder() && !input.becomeFirstResponder()) return nullptr;
    if (auto old = visibleMenu()) old->dismiss();
    std::vector<std::string> commands = commandsFor(*text);
    if (commands.empty()) return nullptr;
    auto menu = std::shared_ptr<EditMenu>(new EditMenu(input, std::move(commands)));
    // Covering the whole window lets touches beside the strip reach this view.
    menu->setFrame(window->bounds());
    // The strip of buttons, centred over the input.
    auto strip = std::make_shared<View>();
    strip->setBackgroundColor(Color::white(0.1).withAlpha(0.92));
    strip->layer().setCornerRadius(8.0);
    double x = 0;
    for (const std::string& command : menu->commands_) {
        auto button = std::make_shared<Button>();
        button->setTitle(command);
        button->setTitleColor(Color::white());
        button->titleLabel().setFont(Font::system(14));
        const double width = Font::system(14).widthOfText(command) + 2 * kPadding;
        button->setFrame(Rect(x, 0, width, kHeight));
        // The menu holds the strip and its buttons, so a strong capture here would form a cycle
        // and keep the menu alive.
        button->addAction(TouchUpInside, [weak = std::weak_ptr<EditMenu>(menu), command](Control&) {
            if (auto m = weak.lock()) m->perform(command);
        });
        strip->addSubview(button);
        x += width;
    }
    const Rect around = input.convertRectTo(input.bounds(), nullptr);
    const Rect area = window->bounds();
    // Centres the strip on the input but keeps it a gap away from both window edges: a strip 200
    // wide over an input centred at 60 would start at -40 and is moved to 8.
    const double left = std::clamp(around.center().x - x / 2.0, area.x() + kGap, area.maxX() - x - kGap);
    const double above = around.y() - kHeight - kGap;
    // In a window starting at 0, an input at y 70 puts the strip at 70 - 36 - 8 = 26, above it; at
    // y 50 that would be 6, less than 20, so the strip goes below the input.
    const double top = above >= area.y() + 20.0 ? above : around.maxY() + kGap;
    strip->setFrame(Rect(left, top, x, kHeight));
    menu->addSubview(strip);
    window->addSubview(menu);
    shown() = menu;
    return menu;
}

std::shared_ptr<EditMenu> EditMenu::visibleMenu() {
    auto menu = shown().lock();
    // A menu taken out of its window by other means than dismiss() may still be alive, but does
    // not count as visible.
    return menu && menu->window() != nullptr ? menu : nullptr;
}

EditMenu::EditMenu(View& input, std::vector<std::string> commands)
    : input_(input.weak_from_this()), commands_(std::move(commands)) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

bool EditMenu::perform(const std::string& command) {
    if (std::find(commands_.begin(), commands_.end(), command) == commands_.end()) return false;
    // Removal can drop the last owning reference, so this one keeps the menu, whose members are
    // still read below, alive until the command has run.
    auto keep = shared_from_this();
    dismiss();
    auto input = input_.lock();
    TextInput* text = input ? inputOf(*input) : nullptr;
    // The input may have gone since the menu was shown; the menu still closes, and the call
    // reports false.
    if (text == nullptr) return false;
    if (command == kSelect) return text->selectWord();
    if (command == kSelectAll) return text->selectAll();
    if (command == kCut) return text->cut();
    if (command == kCopy) return text->copy();
    // Paste is the one command left, as the list check above lets through nothing that
    // commandsFor() did not offer.
    return text->paste();
}

void EditMenu::dismiss() {
    // Clears the reference only when it points to this menu, so a late dismissal of an older one
    // does not hide a newer one from visibleMenu().
    if (shown().lock().get() == this) shown().reset();
    removeFromSuperview();
}

void EditMenu::touchesEnded(const TouchList&, const Event&) {
    // A touch beside the strip closes the menu.
    auto keep = shared_from_this();
    dismiss();
}

}  // namespace ui
