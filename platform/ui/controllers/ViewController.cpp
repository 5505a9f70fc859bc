/*
 * Gives a screen its lazily loaded view, its place in a parent-child tree, its appearance states
 * and its modal presentation. Appearance calls come in pairs, beginAppearanceTransition then
 * endAppearanceTransition, and each passes on to the children that childrenForAppearance()
 * returns. Presentation is recorded on the topmost ancestor, whichever descendant asks for it.
 * Children and the presented screen are held by shared pointers, while the links back to parent
 * and presenter are raw and are cleared when the other side goes.
 */
#include "platform/ui/controllers/ViewController.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/PresentationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {

// Root views know their screen through this table, so that any view (a table view, a plain view) can be a
// root.
std::unordered_map<const View*, ViewController*>& owners() {
    // Both key and value are raw pointers, so setView and the destructor must remove an entry
    // before its view or screen goes.
    static std::unordered_map<const View*, ViewController*> table;
    return table;
}

// The root view made by the default loadView: it tells its screen when it has laid out its subviews.
class ControllerRootView : public View {
  public:
    explicit ControllerRootView(const Rect& frame) : View(frame) {}
    void layoutSubviews() override {
        ViewController* owner = ViewController::owning(this);
        if (owner != nullptr) owner->viewWillLayoutSubviews();
        View::layoutSubviews();
        if (owner != nullptr) owner->rootViewDidLayout();
    }
};

// The presentations asked for by screens about to appear before they reached their window, each run once its
// screen has appeared.
std::unordered_map<const ViewController*, std::function<void()>>& pendingPresentations() {
    // Allocated once and left in place, so a screen destroyed during program exit can still erase
    // its entry.
    static auto* table = new std::unordered_map<const ViewController*, std::function<void()>>;
    return *table;
}

std::function<void()> takePendingPresentation(const ViewController* screen) {
    auto& table = pendingPresentations();
    const auto it = table.find(screen);
    if (it == table.end()) return {};
    // The entry leaves the table before the caller runs it, so a dismissal made from inside finds
    // nothing pending.
    auto pending = std::move(it->second);
    table.erase(it);
    return pending;
}

}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // A pending presentation captures this as a raw pointer and must go with the screen.
    pendingPresentations().erase(this);
    if (view_) owners().erase(view_.get());
    // Others may still hold the children or the presented screen, so their links back to this one
    // are cleared.
    for (auto& child : children_) child->parent_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
}

ViewController* ViewController::owning(const View* view) {
    auto it = owners().find(view);
    return it == owners().end() ? nullptr : it->second;
}

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        loadView();
        // Covers a loadView override that sets no view. viewDidLoad runs once view_ is set, so it
        // can call view() without loading again.
        if (!view_) setView(std::make_shared<ControllerRootView>(Screen::bounds()));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old address is unregistered first; otherwise a later view allocated there would be taken
    // for this screen's root.
    if (view_) owners().erase(view_.get());
    view_ = std::move(view);
    if (view_) owners()[view_.get()] = this;
}

void ViewController::loadView() {
    // As on the phone: a screen's view starts as large as the screen, whichever phone it is.
    setView(std::make_shared<ControllerRootView>(Screen::bounds()));
}

void ViewController::rootViewDidLayout() {
    viewDidLayoutSubviews();
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    navigationItem_.setTitle(title_);
    tabBarItem_.setTitle(title_);
}

// ---- containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    // Leaving the former parent first keeps a child in one list only, and means parent_ is null
    // while the "will move" hook runs.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (parent == nullptr) return;
    // The parent's list may hold the last reference, and erasing it would destroy this object
    // before the lines below have run.
    auto keep = shared_from_this();
    auto& list = parent->children_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }),
               list.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller nested in another finds the
    // outer one, not itself.
    for (const ViewController* vc = parent_; vc != nullptr; vc = vc->parent_) {
        if (auto* nav = dynamic_cast<NavigationController*>(const_cast<ViewController*>(vc))) return nav;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (const ViewController* vc = parent_; vc != nullptr; vc = vc->parent_) {
        if (auto* tab = dynamic_cast<TabBarController*>(const_cast<ViewController*>(vc))) return tab;
    }
    return nullptr;
}

Responder* ViewController::nextResponder() const {
    if (view_ && view_->superview() != nullptr) return view_->superview();
    if (parent_ != nullptr) return parent_;
    return nullptr;
}

// ---- appearance

std::vector<ViewController*> ViewController::childrenForAppearance() const {
    std::vector<ViewController*> out;
    for (const auto& child : children_) {
        if (child->isViewLoaded() && view_ && child->view_->isDescendantOf(view_.get()))
            out.push_back(child.get());
    }
    return out;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A repeated request for the same direction is ignored, children included, but a reversal
        // goes through: a screen that is Disappearing can turn back to Appearing without an end
        // call between.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        // Loads the view first, so viewDidLoad comes before viewWillAppear.
        view();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (ViewController* child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        // Uses the flag saved by the begin call, so both halves of a transition report the same
        // `animated`.
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // An end without a matching begin stops here and does not reach the children.
        return;
    }
    for (ViewController* child : childrenForAppearance()) child->endAppearanceTransition();
    // Taken only after the children have been told, so the new screen goes up over one that has
    // fully appeared.
    if (auto pending = takePendingPresentation(this)) {
        if (appearance_ == Appearance::Appeared) {
            pending();
        } else if (presented_) {  // gone again before it appeared: nothing is shown
            presented_->presenting_ = nullptr;
            presented_.reset();
        }
    }
}

// ---- editing

void ViewController::setEditing(bool editing, bool) {
    editing_ = editing;
    if (editItem_) {
        editItem_->setTitle(editing ? "完成" : "编辑");
        editItem_->setStyle(editing ? BarButtonItem::Style::Done : BarButtonItem::Style::Plain);
    }
    navigationItem_.setRightBarButtonItems(navigationItem_.rightBarButtonItems());  // the bar redraws
}

std::shared_ptr<BarButtonItem> ViewController::editButtonItem() {
    if (!editItem_) {
        // The screen owns the button and the button owns this handler, so a strong reference would
        // form a cycle and keep the screen alive.
        std::weak_ptr<ViewController> weak = weak_from_this();
        editItem_ = BarButtonItem::withTitle(editing_ ? "完成" : "编辑", BarButtonItem::Style::Plain,
                                             [weak](BarButtonItem&) {
                                                 if (auto self = weak.lock())
                                                     self->setEditing(!self->editing_, true);
                                             });
    }
    return editItem_;
}

// ---- presentation

ViewController& ViewController::rootAncestor() {
    // Presenting and dismissing both start from the top of the parent chain, so a screen inside a
    // stack inside a tab reaches the same record as the tab controller.
    ViewController* vc = this;
    while (vc->parent_ != nullptr) vc = vc->parent_;
    return *vc;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    const ViewController* vc = this;
    while (vc->parent_ != nullptr) vc = vc->parent_;
    return vc->presented_;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           Completion completion) {
    ViewController& presenter = rootAncestor();
    // A new screen must have neither a presenter nor a parent. A refused call returns without
    // running `completion`.
    if (!controller || presenter.presented_ || controller->presenting_ != nullptr ||
        controller->parent_ != nullptr) {
        QV_LOG_WARN("present refused: the screen already presents another, or the new one is already shown");
        return;
    }
    presenter.presentNow(controller, animated, std::move(completion));
}

void ViewController::presentNow(const std::shared_ptr<ViewController>& controller, bool animated,
                                Completion completion) {
    // Both links are set before anything is shown, so a second request is refused even while this
    // one is still waiting.
    presented_ = controller;
    controller->presenting_ = this;
    if (appearance_ == Appearance::Appearing && view()->window() == nullptr) {
        // Asked from a "will appear" before the screen reached its window: presented once it has appeared.
        pendingPresentations()[this] = [this, controller, animated,
                                        completion = std::move(completion)]() mutable {
            PresentationController::present(*this, controller, animated, std::move(completion));
        };
        return;
    }
    PresentationController::present(*this, controller, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, Completion completion) {
    ViewController& root = rootAncestor();
    // The waiting case comes first because presented_ is already set then, although nothing has
    // been put on screen.
    if (pendingPresentations().erase(&root) > 0) {  // never shown: it only goes
        root.presented_->presenting_ = nullptr;
        root.presented_.reset();
        if (completion) completion();
        return;
    }
    if (root.presented_) {
        PresentationController::dismiss(root, animated, std::move(completion));
        return;
    }
    if (root.presenting_ != nullptr) {
        // A presented screen that presents nothing itself hands the request to its presenter. If A
        // presents B, a call on B goes to A, whose presented_ is B, and A dismisses it.
        root.presenting_->dismissViewController(animated, std::move(completion));
        return;
    }
    // With nothing to dismiss, the caller still gets its completion, at once.
    if (completion) completion();
}

}  // namespace ui
