#include "platform/host/keys/Arrival.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/keys/InSight.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/FormScreens.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/RowIdentity.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/EditMenu.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextInput.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace host {

namespace {

// What is in front: a screen, a view laid over the screens (an alert, a sheet, a pop-up), or the window's own
// content where no screen shows it.
struct Content {
    enum class Kind { Screen, Overlay, Window };
    Kind kind = Kind::Screen;
    std::weak_ptr<ui::ViewController> screen;
    std::weak_ptr<ui::View> overlay;

    bool operator==(const Content& other) const {
        const auto same = [](const auto& a, const auto& b) {
            return !a.owner_before(b) && !b.owner_before(a);
        };
        return kind == other.kind && same(screen, other.screen) && same(overlay, other.overlay);
    }
    bool expired() const {
        switch (kind) {
            case Kind::Screen:
                return screen.expired();
            case Kind::Overlay:
                return overlay.expired();
            case Kind::Window:
                break;
        }
        return false;
    }
};

// A row of a list: the item it shows, where the row reads texts of its own (a parcel's waybill number),
// found again wherever the item moved as the list reloaded and whatever state it took; else its place among
// the list's rows (what the row reads may change as the list reloads, its place stays).
struct Row {
    std::weak_ptr<const ui::View> list;
    std::int64_t index = 0;
    // The focus is on the row's cell itself, not on a control inside it.
    bool whole = true;
    std::optional<RowIdentity> item;
    // The cell and what it read when the item was known: while both stay, so does the item.
    std::weak_ptr<const ui::View> cell;
    std::string cellReads;
    // How many times the list's rows had changed then (ListRows::changes): the rows reloaded since, the focus
    // follows the row's item wherever the list moved it; the rows as they were, what scrolled out of sight
    // (the person scrolled the list) is left there.
    std::uint64_t changes = 0;
};

// A control the focus was on, as a screen reader knew it (its kind and name), where it lay on the window and
// the row of a list that holds it: a control built anew in its place (a list that reloaded its rows, a bar
// that replaced its button) stands for it.
struct Place {
    AccessKind kind = AccessKind::None;
    std::string name;
    ui::Rect frame;
    std::optional<Row> row;
    // A person saw it there (InSight::lies).
    bool inSight = false;
};

// The control that had the focus when something came in front, and its place then.
struct Opener {
    std::weak_ptr<ui::View> view;
    std::optional<Place> place;
};

// One thing that came in front and what opened it: its own opener first, then, where it came in place of
// something that went as it came (a share sheet that a pop-up opened as it closed, WeChat's sheet that took
// the share sheet's place), the openers of that one, so that the focus goes back past what is gone.
struct Visit {
    Content content;
    std::vector<Opener> openers;
    // It opened as a form (the keys went into its first field to fill).
    bool form = false;
};

// What shows that what is in front may have changed: the front screen, its title (a web page's comes once it
// has loaded), the window's children, and the alert, sheet or pop-up in front (one a screen lays over its own
// content as well as one on the window).
struct Signature {
    const ui::ViewController* screen = nullptr;
    std::string title;
    std::size_t layers = 0;
    const ui::View* topLayer = nullptr;
    const ui::View* modal = nullptr;
    const ui::View* popUp = nullptr;

    bool operator==(const Signature& other) const {
        return screen == other.screen && title == other.title && layers == other.layers &&
               topLayer == other.topLayer && modal == other.modal && popUp == other.popUp;
    }
};

// Frames after a change during which what is in front is looked for again: a sheet rises and a screen slides
// in over several frames before its controls can be reached.
constexpr int kFramesToSettle = 120;

struct State {
    Content front;
    // What came in front, oldest first; what went is dropped when the focus goes back past it.
    std::vector<Visit> visits;
    Signature signature;
    int framesToLook = 0;
    // The focus as the last look found it, and whether the keyboard put it there (its ring shows).
    std::weak_ptr<ui::View> lastFocus;
    std::optional<Place> lastPlace;
    bool lastRing = false;
    // The focus went with the control it was on, and the control that stands for it is looked for.
    bool seeking = false;
    // Where arrival put the focus and where it was before, while the person has not moved it: the focus is
    // put again when that place goes (a bar that builds its title anew), and put at all once something in
    // the new content can take it (pending).
    std::weak_ptr<ui::View> placed;
    std::weak_ptr<ui::View> arrivedFrom;
    bool holding = false;
    bool pending = false;
    // The screen came back changed under what went, and the focus arrives once it stands in the window
    // (pending meanwhile; what slides back past its edge lies elsewhere than it will): under a form that was
    // sent, at the top of its content, where it tells the outcome; where the opener went, at what came to
    // lie where it lay.
    bool outcome = false;
    std::optional<Place> inPlaceOf;
    // The focus had its ring when what went went: it arrives there with its ring.
    bool awaitedRing = false;
};

State& state() {
    static State s;
    return s;
}

// Where the focus was to arrive once the screen stands is no longer awaited.
void forgetAwaited() {
    state().outcome = false;
    state().inPlaceOf.reset();
    state().awaitedRing = false;
}

// The screen a person sees: from the window's root screen, what is presented over it, the selected tab, the
// top of a stack.
ui::ViewController* frontScreen(const ui::Window& window) {
    const std::shared_ptr<ui::ViewController> root = ui::WindowRoot::rootViewController(window);
    ui::ViewController* vc = root.get();
    for (int depth = 0; vc != nullptr && depth < 32; ++depth) {
        ui::ViewController* next = nullptr;
        if (auto presented = vc->presentedViewController(); presented && presented.get() != vc) {
            next = presented.get();
        } else if (auto* tabs = dynamic_cast<ui::TabBarController*>(vc)) {
            next = tabs->selectedViewController();
        } else if (auto* nav = dynamic_cast<ui::NavigationController*>(vc)) {
            next = nav->topViewController();
        }
        if (next == nullptr) break;
        vc = next;
    }
    return vc;
}

// Whether a screen is still among the window's screens: in a stack, a tab or a presentation that is shown.
bool isAmongScreens(const ui::ViewController& screen, const ui::Window& window) {
    const ui::ViewController* top = &screen;
    while (top->parentViewController() != nullptr) top = top->parentViewController();
    return top == ui::WindowRoot::rootViewController(window).get() ||
           top->presentingViewController() != nullptr;
}

// The window's child that holds `view`.
const ui::View* layerOf(const ui::View& view, const ui::Window& window) {
    const ui::View* v = &view;
    while (v->superview() != nullptr && v->superview() != &window) v = v->superview();
    return v->superview() == &window ? v : nullptr;
}

// A pop-up the screen lays over its own content (a drop-down that dims the page under it): the view holding
// the dimming backdrop in front of the screen's view, when the keys reach into it.
const ui::View* popUpIn(ui::ViewController& screen, const std::vector<ui::View*>& chain) {
    const ui::View* backdrop = ViewGeometry::modalViewOver(*screen.view());
    if (backdrop == nullptr || !backdrop->isDescendantOf(screen.view().get())) return nullptr;
    const ui::View* popUp = backdrop->superview();
    if (popUp == screen.view().get()) return nullptr;
    const bool reached = std::any_of(chain.begin(), chain.end(),
                                     [popUp](const ui::View* view) { return view->isDescendantOf(popUp); });
    return reached ? popUp : nullptr;
}

// What is in front now, from the views the keyboard reaches: the screen when they lie in the window's child
// that shows it (or a pop-up it lays over its content), the window's child in front that holds them when that
// lies over the screen. Nothing while none is reached (a HUD over everything) or the screen in front has
// nothing to reach yet (a screen sliding up over the one that presents it).
std::optional<Content> frontContent(ui::Window& window, const std::vector<ui::View*>& chain) {
    // An alert or a sheet in front holds every view the keys reach (a sheet over a screen's content too).
    if (ui::View* modal = ViewGeometry::modalInFront(window)) {
        if (chain.empty()) return std::nullopt;
        return Content{Content::Kind::Overlay, {}, modal->weak_from_this()};
    }
    const ui::View* front = nullptr;
    for (ui::View* view : chain) {
        const ui::View* layer = layerOf(*view, window);
        // The edit menu of a text input stays the input's: the focus stays in the field it edits.
        if (layer != nullptr && dynamic_cast<const ui::EditMenu*>(layer) != nullptr) continue;
        if (layer != nullptr && (front == nullptr || ViewGeometry::isInFront(*layer, *front))) front = layer;
    }
    if (front == nullptr) return std::nullopt;
    ui::ViewController* screen = frontScreen(window);
    const ui::View* screenLayer =
        screen != nullptr && screen->isViewLoaded() ? layerOf(*screen->view(), window) : nullptr;
    if (screenLayer == front) {
        if (const ui::View* popUp = popUpIn(*screen, chain))
            return Content{
                Content::Kind::Overlay, {}, std::const_pointer_cast<ui::View>(popUp->shared_from_this())};
        return Content{Content::Kind::Screen, screen->weak_from_this(), {}};
    }
    if (screenLayer != nullptr && ViewGeometry::isInFront(*screenLayer, *front)) return std::nullopt;
    if (front == window.rootView().get()) return Content{Content::Kind::Window, {}, {}};
    return Content{Content::Kind::Overlay, {}, std::const_pointer_cast<ui::View>(front->shared_from_this())};
}

// The screen's title in its navigation bar, when the bar shows this screen's title.
ui::View* titleOf(ui::ViewController& screen) {
    ui::NavigationController* nav = screen.navigationController();
    if (nav == nullptr || nav == &screen || nav->topViewController() != &screen ||
        nav->isNavigationBarHidden())
        return nullptr;
    ui::View* title = nav->navigationBar().titleView();
    if (title == nullptr || !ViewGeometry::isDrawn(*title) || ViewGeometry::visibleRect(*title).isEmpty())
        return nullptr;
    const auto& own = screen.navigationItem().titleView();
    if (own ? own.get() != title : ViewRoles::name(*title) != screen.navigationItem().title()) return nullptr;
    if (ViewTree::isObject(*title)) return title;
    const std::vector<ui::View*> inside = ViewTree::children(*title);
    return inside.empty() ? nullptr : inside.front();
}

bool holds(const ui::View& outer, const ui::View& view) {
    return &outer == &view || view.isDescendantOf(&outer);
}

// Whether `a` and `b` are one place for the focus: one holds the other (a title and its label).
bool sameStop(const ui::View& a, const ui::View& b) {
    return holds(a, b) || holds(b, a);
}

// The row of a list that holds `view`: its cell, or a control inside it. The item it shows is read from the
// rows the list shows (RowIdentity), once: while the row `known` is the same cell at the same place reading
// the same, its item is taken from there.
std::optional<Row> rowOf(const ui::View& view, const std::optional<Row>& known) {
    for (const ui::View* cell = &view; cell->superview() != nullptr; cell = cell->superview()) {
        const ui::View& list = *cell->superview();
        const auto index = ListRows::indexOf(list, *cell);
        if (!index) continue;
        Row row{list.weak_from_this(),  *index,
                cell == &view,          std::nullopt,
                cell->weak_from_this(), ViewRoles::name(*cell),
                ListRows::changes(list)};
        const bool same = known && known->cell.lock().get() == cell && known->list.lock().get() == &list &&
                          known->index == row.index && known->cellReads == row.cellReads;
        row.item = same ? known->item : RowIdentity::of(list, *cell);
        return row;
    }
    return std::nullopt;
}

Place placeOf(const ui::View& view, const std::optional<Place>& known = std::nullopt) {
    return Place{ViewRoles::kind(view), ViewRoles::name(view), ViewGeometry::frameInWindow(view),
                 rowOf(view, known ? known->row : std::nullopt), InSight::lies(view)};
}

ui::View* firstIn(const std::vector<ui::View*>& chain, const ui::View& outer) {
    const auto found = std::find_if(chain.begin(), chain.end(),
                                    [&](ui::View* v) { return holds(outer, *v) && InSight::lies(*v); });
    return found == chain.end() ? nullptr : *found;
}

// Whether `view` shows a text of its own (a label drawn in it), not only a picture.
bool showsText(const ui::View& view) {
    if (!ViewGeometry::isDrawn(view)) return false;
    if (const auto* label = dynamic_cast<const ui::Label*>(&view)) return !label->text().empty();
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& sub) { return showsText(*sub); });
}

// Where the outcome of a form sent lies on the screen it changed: the first stop in sight at the top of its
// content that tells it in a text, not a picture above it (a banner that leads elsewhere); else its first
// stop in sight.
ui::View* outcomeIn(const std::vector<ui::View*>& chain, const ui::View& content) {
    const auto text = std::find_if(chain.begin(), chain.end(), [&](ui::View* v) {
        return holds(content, *v) && InSight::lies(*v) && showsText(*v);
    });
    return text != chain.end() ? *text : firstIn(chain, content);
}

// The button of an alert or action sheet titled `title`, among what the keys reach.
ui::View* buttonAt(const ui::View& outer, const std::string& title, const std::vector<ui::View*>& chain) {
    for (ui::View* view : chain) {
        if (holds(outer, *view) && ViewRoles::isPressable(*view) && ViewRoles::name(*view) == title)
            return view;
    }
    return nullptr;
}

// Whether `view` holds a picker's wheel that is drawn.
bool holdsAWheel(const ui::View& view) {
    if (!ViewGeometry::isDrawn(view)) return false;
    if (dynamic_cast<const ui::detail::PickerWheel*>(&view) != nullptr) return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
                       [](const auto& sub) { return holdsAWheel(*sub); });
}

// Where the focus arrives in an alert or a sheet: its default answer, never a button that throws work away.
// An alert's is the answer Return gives (AlertView::defaultButtonIndex); an action sheet's, its first choice
// other than the destructive one and the cancel button, else cancel; a sheet that asks for a choice on a
// wheel, its first wheel (the arrows choose there, Return takes the choice, Escape cancels), and nothing
// while the keys reach none yet (still sliding in, or under what says it loads); another, its first
// control. Null where the keys reach nothing of it but the button that throws work away.
ui::View* defaultAnswer(const ui::View& overlay, const std::vector<ui::View*>& chain) {
    if (const auto* alert = dynamic_cast<const ui::AlertView*>(&overlay)) {
        const std::int64_t index = alert->defaultButtonIndex();
        if (index >= 0) return buttonAt(overlay, alert->buttonTitleAtIndex(index), chain);
        const std::string destructive = alert->buttonTitleAtIndex(alert->destructiveButtonIndex());
        const auto other = std::find_if(chain.begin(), chain.end(), [&](ui::View* v) {
            return holds(overlay, *v) && InSight::lies(*v) && ViewRoles::name(*v) != destructive;
        });
        return other == chain.end() ? nullptr : *other;
    }
    if (const auto* sheet = dynamic_cast<const ui::ActionSheet*>(&overlay)) {
        for (std::int64_t i = 0; i < sheet->numberOfButtons(); ++i) {
            if (i == sheet->cancelButtonIndex() || i == sheet->destructiveButtonIndex()) continue;
            if (ui::View* choice = buttonAt(overlay, sheet->buttonTitleAtIndex(i), chain)) return choice;
        }
        return buttonAt(overlay, sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), chain);
    }
    const auto wheel = std::find_if(chain.begin(), chain.end(), [&](ui::View* v) {
        return holds(overlay, *v) && dynamic_cast<const ui::detail::PickerWheel*>(v) != nullptr &&
               InSight::lies(*v);
    });
    if (wheel != chain.end()) return *wheel;
    return holdsAWheel(overlay) ? nullptr : firstIn(chain, overlay);
}

bool isEmptyInput(const ui::View& view) {
    if (const auto* field = dynamic_cast<const ui::TextField*>(&view))
        return field->text().empty() && field->returnKeyType() != ui::ReturnKeyType::Search;
    const auto* area = dynamic_cast<const ui::TextView*>(&view);
    return area != nullptr && area->isEditable() && area->text().empty();
}

// A form's first field to fill, where the screen is a form, as a desktop dialog puts the caret there: the
// first empty text input in sight in the screen's own content, with at most one other control of the content
// before it (the choice of a reason above a refund's remark; a field filled already counts none). A page that
// asks for other choices first (an order's address and time above its message, an appraisal's two ratings
// above its remark) is read from its title; a search field is no field to fill (a search opens from it).
ui::View* firstFieldToFill(ui::ViewController& screen, const std::vector<ui::View*>& chain) {
    if (!screen.isViewLoaded()) return nullptr;
    const ui::View& content = *screen.view();
    int controlsBefore = 0;
    for (ui::View* view : chain) {
        if (!holds(content, *view)) continue;
        if (!FocusChain::isTextInput(*view)) {
            if ((ViewRoles::isPressable(*view) || ViewRoles::isAdjustable(*view)) && ++controlsBefore > 1)
                return nullptr;
        } else if (isEmptyInput(*view)) {
            return InSight::lies(*view) ? view : nullptr;
        }
    }
    return nullptr;
}

// What a form is called: the screen's title as its bar reads it, or as it is named where its bar shows none,
// or else the text read first in it (a sign-in offer's 登录 over its fields).
std::string formTitle(ui::ViewController& screen, const std::vector<ui::View*>& chain) {
    if (ui::View* title = titleOf(screen)) return ViewRoles::name(*title);
    if (std::string named = screen.navigationItem().title(); !named.empty()) return named;
    for (ui::View* view : chain) {
        if (!holds(*screen.view(), *view)) continue;
        const AccessKind kind = ViewRoles::kind(*view);
        return kind == AccessKind::Label || kind == AccessKind::Heading ? ViewRoles::name(*view)
                                                                        : std::string();
    }
    return {};
}

// Puts the keys in a form's first field to fill, the ring around it, its title told as the field's form's.
bool enterForm(ui::ViewController& screen, ui::View& field, const std::vector<ui::View*>& chain) {
    FormScreens::mark(*screen.view(), formTitle(screen, chain));
    for (Visit& visit : state().visits) {
        if (visit.content.kind == Content::Kind::Screen && visit.content.screen.lock().get() == &screen)
            visit.form = true;
    }
    return KeyFocus::arriveAt(field, true);
}

// Where the focus goes when `content` comes in front.
ui::View* arrivalPlace(const Content& content, const std::vector<ui::View*>& chain) {
    if (auto screen = content.screen.lock()) {
        if (ui::View* title = titleOf(*screen)) return title;
        if (ui::View* first = firstIn(chain, *screen->view())) return first;
        ui::NavigationController* nav = screen->navigationController();
        return nav != nullptr && nav != screen.get() ? firstIn(chain, nav->navigationBar()) : nullptr;
    }
    auto overlay = content.overlay.lock();
    return overlay ? defaultAnswer(*overlay, chain) : nullptr;
}

// Whether `screen` is still sliding in sideways as its stack pushes it: only what has crossed the window's
// edge is in sight, so a field lower down that reaches further to the side (a wide box under the rows) would
// pass for the form's first, and a form for a page of one control; whether it is a form, and its first field
// to fill, is judged once it stands in the window. (A screen presented rises from the foot of the window,
// its top first: what is read first comes into sight first.)
bool comingIn(const ui::ViewController& screen) {
    const ui::NavigationController* nav = screen.navigationController();
    return nav != nullptr && nav != &screen && nav->isTransitioning();
}

// Whether `view`, of a sheet or a pop-up, stands in the window where a person is to see it: drawn where it
// lies (the sheet has risen), in no screen still sliding in with its stack (a sheet the screen raised as it
// came). Until then, what came into sight first (a rising sheet's bar, what crossed the edge of a screen
// first) would pass for where the focus arrives.
bool standsInWindow(const ui::View& view) {
    if (!InSight::atRest(view)) return false;
    for (const ui::View* v = &view; v != nullptr; v = v->superview()) {
        const ui::ViewController* screen = ui::ViewController::owning(v);
        if (screen != nullptr && comingIn(*screen)) return false;
    }
    return true;
}

bool contentHolds(const Content& content, const ui::View& view) {
    if (content.kind == Content::Kind::Window) return view.window() != nullptr;
    if (auto screen = content.screen.lock()) {
        if (screen->isViewLoaded() && holds(*screen->view(), view)) return true;
        ui::NavigationController* nav = screen->navigationController();
        return nav != nullptr && nav != screen.get() && holds(nav->navigationBar(), view);
    }
    auto overlay = content.overlay.lock();
    return overlay && holds(*overlay, view);
}

// Whether what was in front has gone (popped, dismissed, closed), rather than being covered or left for
// another tab. A view over the screens that is no longer in front has closed: nothing slides between it and
// the screens under it.
bool hasGone(const Content& content, const ui::Window& window) {
    if (content.kind == Content::Kind::Overlay) return true;
    if (content.kind == Content::Kind::Window) return false;
    auto screen = content.screen.lock();
    if (!screen || !isAmongScreens(*screen, window)) return true;
    // Popped: its stack no longer holds it (while it slides away).
    const ui::NavigationController* nav = screen->navigationController();
    if (nav == nullptr || nav == screen.get()) return false;
    const auto& stack = nav->viewControllers();
    return std::find_if(stack.begin(), stack.end(), [&](const auto& vc) { return vc == screen; }) ==
           stack.end();
}

// A text input of the new content that took the focus itself (a search screen's field) keeps it.
bool keepsOwnInput(const Content& content) {
    auto* input = dynamic_cast<ui::View*>(ui::TextInput::current());
    return input != nullptr && contentHolds(content, *input);
}

// What came to lie where a control that went lay, where nothing stands for it (a list emptied of its rows
// that says why it is empty, where the bar below it was): the first stop in sight of the smallest view of
// `content` around that place that holds one. Within a screen's own view, not the screen as a whole: a
// control elsewhere on it took no control's place.
ui::View* tookPlace(const Place& place, const Content& content, const std::vector<ui::View*>& chain) {
    const ui::Point middle = place.frame.center();
    ui::View* found = nullptr;
    double foundArea = 0.0;
    for (ui::View* view : chain) {
        if (!contentHolds(content, *view) || !InSight::lies(*view)) continue;
        for (const ui::View* around = view;
             around != nullptr && ui::ViewController::owning(around) == nullptr &&
             dynamic_cast<const ui::Window*>(around) == nullptr;
             around = around->superview()) {
            const ui::Rect frame = ViewGeometry::frameInWindow(*around);
            if (!frame.contains(middle)) continue;
            const double area = frame.width() * frame.height();
            if (found == nullptr || area < foundArea) {
                found = view;
                foundArea = area;
            }
            break;
        }
    }
    return found;
}

void arrive(const Content& content, const std::vector<ui::View*>& chain) {
    State& s = state();
    s.holding = false;
    // The window's own content is no screen to arrive at: the focus stays where it is.
    s.pending = content.kind != Content::Kind::Window && !keepsOwnInput(content);
    if (!s.pending) return;
    // In an alert, a sheet or a pop-up the ring marks the answer Return gives, however it was opened.
    const bool ring = s.lastRing || content.kind == Content::Kind::Overlay;
    // A form takes what is typed from the start, in its first field to fill, the ring around it; its title
    // is said all the same, as the form's the field lies in.
    if (auto screen = content.screen.lock()) {
        // The outcome of a form sent, or what came to lie where the opener that went lay, once the screen
        // stands in the window: what slides back past its edge is no stop yet. Where nothing lies there, the
        // screen is arrived at as it comes.
        if (s.outcome || s.inPlaceOf) {
            const bool stands = !comingIn(*screen) && screen->isViewLoaded();
            ui::View* there = !stands     ? nullptr
                              : s.outcome ? outcomeIn(chain, *screen->view())
                                          : tookPlace(*s.inPlaceOf, content, chain);
            if (there != nullptr && KeyFocus::arriveAt(*there, ring || s.awaitedRing)) {
                s.pending = false;
                s.seeking = false;
                forgetAwaited();
                return;
            }
            if (!stands || s.outcome) return;
            s.inPlaceOf.reset();
        }
        // A screen still sliding in is judged as a form once it stands (stay): meanwhile its title has the
        // focus.
        if (ui::View* field = comingIn(*screen) ? nullptr : firstFieldToFill(*screen, chain);
            field != nullptr && enterForm(*screen, *field, chain)) {
            s.placed = field->weak_from_this();
            s.holding = true;
            s.pending = false;
            s.seeking = false;
            return;
        }
    }
    ui::View* target = arrivalPlace(content, chain);
    // In a sheet or a pop-up, once it stands in the window (pending meanwhile).
    if (content.kind == Content::Kind::Overlay && target != nullptr && !standsInWindow(*target)) return;
    // The focus on that place already (a title that takes no touch while what it opens loads, read by its
    // label meanwhile) stays where it is.
    if (ui::View* focused = KeyFocus::focused();
        target != nullptr && focused != nullptr && sameStop(*focused, *target))
        target = focused;
    if (target != nullptr && KeyFocus::arriveAt(*target, ring)) {
        s.placed = target->weak_from_this();
        s.holding = true;
        s.pending = false;
        // The control the person had the focus on before is no longer looked for: should the place arrived
        // at go at once (a title that waited for a moment), the focus arrives again rather than look for it.
        s.seeking = false;
    }
}

// The view inside `outer` (or `outer` itself) of the kind and name of `place`.
ui::View* namedInside(ui::View& outer, const Place& place) {
    if (ViewRoles::kind(outer) == place.kind && ViewRoles::name(outer) == place.name) return &outer;
    for (const auto& sub : outer.subviews()) {
        if (ui::View* found = namedInside(*sub, place)) return found;
    }
    return nullptr;
}

// The first of `view` and what it holds that the keyboard stops at, in the order it holds them.
ui::View* firstStopOf(ui::View& view) {
    if (!ViewGeometry::isDrawn(view)) return nullptr;
    if (FocusChain::takesFocus(view)) return &view;
    for (const auto& sub : view.subviews()) {
        if (ui::View* found = firstStopOf(*sub)) return found;
    }
    return nullptr;
}

// The cell of `list` that shows `row` now: the one at its place (a row of no identity, whatever it reads
// after the list reloaded).
ui::View* cellAtPlace(const Row& row, const ui::View& list) {
    for (const auto& cell : list.subviews()) {
        if (ListRows::indexOf(list, *cell) == row.index) return cell.get();
    }
    return nullptr;
}

// The row at `index` of `list` brought into sight (the list scrolled as far as it takes), where the list is
// a part of `content` a person sees; its cell, null where the list has no such row.
ui::View* shownRow(ui::View& list, std::int64_t index, const Content& content) {
    if (index < 0 || index >= ListRows::count(list) || !contentHolds(content, list) ||
        !ViewGeometry::isDrawn(list))
        return nullptr;
    if (ui::View* cell = ListRows::cellAt(list, index); cell == nullptr || !InSight::lies(*cell))
        ViewActions::showRect(list, ListRows::rectInWindow(list, index));
    return ListRows::cellAt(list, index);
}

// The cell of the row that shows the item of `row` now: among the cells the list holds, else among those it
// holds once the row's place is brought into sight (a list that reloaded its rows may have moved back to its
// top, and it holds cells only for what shows about there). Null where no row about its place shows it.
ui::View* itemCell(const Row& row, ui::View& list, const Content& content) {
    if (ui::View* cell = row.item->cell()) return cell;
    if (ListRows::count(list) == 0) return nullptr;
    shownRow(list, std::min(row.index, ListRows::count(list) - 1), content);
    return row.item->cell();
}

// What follows a list left without rows, where a person reads on from it: the first stop of `content` in
// sight below its top, else the last one above it.
ui::View* afterList(ui::View& list, const Content& content) {
    ui::Window* window = list.window();
    if (window == nullptr) return nullptr;
    const double top = ViewGeometry::frameInWindow(list).minY();
    ui::View* before = nullptr;
    for (ui::View* view : KeyFocus::chain(*window)) {
        if (!contentHolds(content, *view) || !InSight::lies(*view)) continue;
        if (ViewGeometry::frameInWindow(*view).center().y > top) return view;
        before = view;
    }
    return before;
}

// The cell of `row`'s list around `view`; null where `view` lies in none of its rows.
const ui::View* cellAround(const ui::View& view, const Row& row) {
    const auto list = row.list.lock();
    if (!list) return nullptr;
    for (const ui::View* cell = &view; cell->superview() != nullptr; cell = cell->superview()) {
        if (cell->superview() == list.get()) return ListRows::isRow(*list, *cell) ? cell : nullptr;
    }
    return nullptr;
}

// Whether `view` still lies in the row of the item `row` knows (its cell was not given to another item).
bool inItsRow(const ui::View& view, const Row& row) {
    if (!row.item) return true;
    const ui::View* cell = cellAround(view, row);
    return cell != nullptr && row.item->shownBy(*cell);
}

// The control of `content` in the row of the list that held `place`, in sight: the row's cell, or the control
// of its kind and name inside it. The row of an item is found by its item; where the list's rows changed
// since (it reloaded them, deleted one), wherever the item moved, brought into sight (the focus follows the
// row acted on as the list reloads): where that row no longer has the control (what it did took it away: a
// parcel signed for has no buttons), the row itself, read with what it reads now (where `orRow`); where the
// item went from the list (an order cancelled out of its tab, an address deleted), the row that took its
// place, itself, or, where none is left, what follows the list (where `orRow`): never a control of another
// item. A row of no identity is found at its place. Where the rows did not change, only what lies in sight
// is taken: a list the person scrolled stays where it was. Looked for among the list's cells, not among what
// the keys reach now: a list sliding back under the screen that slides away is covered by it for a moment.
ui::View* atRow(const Place& place, const Content& content, bool orRow) {
    const auto held = place.row ? place.row->list.lock() : nullptr;
    if (!held) return nullptr;
    auto& list = const_cast<ui::View&>(*held);
    const Row& row = *place.row;
    const bool changed = ListRows::changes(list) != row.changes;
    ui::View* cell = !row.item ? cellAtPlace(row, list)
                     : changed ? itemCell(row, list, content)
                               : row.item->cell();
    ui::View* found = nullptr;
    if (cell != nullptr) {
        found = row.whole ? cell : namedInside(*cell, place);
        if (found != nullptr && !ViewGeometry::isDrawn(*found)) found = nullptr;
        if (found == nullptr && row.item && orRow) found = firstStopOf(*cell);
    } else if (row.item && changed && orRow) {
        ui::View* took = shownRow(list, std::min(row.index, ListRows::count(list) - 1), content);
        found = took != nullptr ? firstStopOf(*took) : afterList(list, content);
    }
    // In sight where the rows changed, or where the control went from its row, which stayed (a stepper's
    // minus button gone with the last unit): not where the person scrolled the row away.
    const bool within = cell != nullptr && cell == row.cell.lock().get();
    if (found != nullptr && (changed || within) && row.item && contentHolds(content, *found))
        InSight::bringIn(*found);
    return found != nullptr && contentHolds(content, *found) && InSight::lies(*found) ? found : nullptr;
}

// The control of `content` that stands for `place`: of its kind and name, the nearest to where it lay, in
// sight, else carried aside in a scroll view that shows, which is scrolled to bring it into sight (the strip
// of a shop's shelves, built anew with its list, holds the tab of the same name out of sight: not the tab
// that came to lie where it lay); else, `inPlace` and where none is named alike (a button whose title
// changed with what it now does), the one of its kind in sight that lies where it lay.
ui::View* standIn(const Place& place, const Content& content, const std::vector<ui::View*>& chain,
                  bool inPlace) {
    const ui::Point middle = place.frame.center();
    ui::View* nearest = nullptr;
    double nearestDistance = 0.0;
    ui::View* aside = nullptr;
    double asideDistance = 0.0;
    ui::View* there = nullptr;
    for (ui::View* view : chain) {
        if (ViewRoles::kind(*view) != place.kind || !contentHolds(content, *view)) continue;
        const bool inSight = InSight::lies(*view);
        const ui::Rect frame = ViewGeometry::frameInWindow(*view);
        const double distance = std::hypot(frame.center().x - middle.x, frame.center().y - middle.y);
        if (ViewRoles::name(*view) == place.name) {
            if (inSight && (nearest == nullptr || distance < nearestDistance)) {
                nearest = view;
                nearestDistance = distance;
            } else if (!inSight && InSight::carriedAside(*view) &&
                       (aside == nullptr || distance < asideDistance)) {
                aside = view;
                asideDistance = distance;
            }
        } else if (inSight && inPlace && there == nullptr && frame.contains(middle)) {
            there = view;
        }
    }
    if (nearest == nullptr && aside != nullptr && InSight::bringIn(*aside)) return aside;
    return nearest != nullptr ? nearest : there;
}

// The control of `content` that stands for the opener `was` now, in sight or brought into it (which may be
// sliding back onto the window); null where none does. The opener itself where it reads as it did (in a row
// of a list, still in the row of its item: not a cell the list gave to another item); else the row of its
// item, or the control at its place in its list (atRow; the row itself where `orRow`); else, unless it lay
// in the row of an item (another item's control never stands for it), the control that now reads as it read
// (a control built anew, a list of buttons that reloaded and moved it); else, where it lay in no list, the
// opener itself read with what it shows now (a house-number button that shows the room picked through it, a
// title that took the state it turned to). Never a control a carousel turned away meanwhile, nor what came
// to lie where the opener lay.
ui::View* standingFor(const Opener& was, const Content& content, const std::vector<ui::View*>& chain,
                      bool orRow) {
    const auto opener = was.view.lock();
    const bool there = opener && contentHolds(content, *opener);
    const Row* row = was.place && was.place->row ? &*was.place->row : nullptr;
    const bool readsAsItDid = there && (!was.place || ViewRoles::name(*opener) == was.place->name);
    if (readsAsItDid && (row == nullptr || inItsRow(*opener, *row)) && InSight::seenOrBroughtIn(*opener))
        return opener.get();
    if (!was.place) return nullptr;
    if (ui::View* found = atRow(*was.place, content, orRow)) return found;
    if (row != nullptr && row->item) return nullptr;
    if (ui::View* named = standIn(*was.place, content, chain, false)) return named;
    return there && row == nullptr && InSight::seenOrBroughtIn(*opener) ? opener.get() : nullptr;
}

// Back at `content` after what lay over it went: the focus returns to the control that opened what went
// (or, when that is gone too, to what opened the one before it); true when `content` was in front before.
bool comeBack(const Content& content, const std::vector<ui::View*>& chain) {
    State& s = state();
    const auto at =
        std::find_if(s.visits.begin(), s.visits.end(), [&](const Visit& v) { return v.content == content; });
    if (at == s.visits.end()) return false;
    const std::vector<Visit> gone(at + 1, s.visits.end());
    s.visits.erase(at + 1, s.visits.end());
    if (keepsOwnInput(content)) {
        s.holding = false;
        s.pending = false;
        return true;
    }
    // An alert, a sheet or a pop-up gives the focus back with its ring, however it was closed: Return then
    // reaches the control that shows it.
    const bool ring = s.lastRing || std::any_of(gone.begin(), gone.end(), [](const Visit& v) {
                          return v.content.kind == Content::Kind::Overlay;
                      });
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        for (const Opener& was : it->openers) {
            // A form sent is heard by its outcome (below), not by the row its opener left.
            ui::View* back = standingFor(was, content, chain, !it->form);
            if (back != nullptr && KeyFocus::arriveAt(*back, ring)) {
                s.holding = false;
                s.pending = false;
                return true;
            }
        }
    }
    // A form sent over a screen that changed with what it asked (its opener gone or reading otherwise: a
    // refund's button gone from the order it refunds): the outcome is read first, at the top of the screen's
    // content, not what came to lie where the opener lay.
    if (content.kind == Content::Kind::Screen && !gone.empty() && gone.back().form) {
        s.outcome = true;
        s.awaitedRing = ring;
        arrive(content, chain);
        return true;
    }
    // None of them is there any more: where the last of them went (taken away, hidden, moved out of the
    // window, or turned away by a carousel that turns by itself), what came to lie where it lay takes the
    // focus (a list emptied by what the alert asked, where the bar that opened it was; the carousel's page
    // that shows now). Of what opened the last, the one that lay in `content`: the last of its openers.
    const Opener* lastOpener =
        gone.empty() || gone.back().openers.empty() ? nullptr : &gone.back().openers.back();
    const auto last = lastOpener != nullptr ? lastOpener->view.lock() : nullptr;
    const bool went = !last || !ViewGeometry::isDrawn(*last) || !ViewGeometry::isOnWindowOrCarried(*last) ||
                      InSight::turnedAway(*last);
    if (went && lastOpener != nullptr && lastOpener->place && content.kind == Content::Kind::Screen) {
        s.inPlaceOf = lastOpener->place;
        s.awaitedRing = ring;
        arrive(content, chain);
        return true;
    }
    if (went && lastOpener != nullptr && lastOpener->place) {
        if (ui::View* there = tookPlace(*lastOpener->place, content, chain);
            there != nullptr && KeyFocus::arriveAt(*there, ring)) {
            s.holding = false;
            s.pending = false;
            return true;
        }
    }
    arrive(content, chain);
    return true;
}

void remember() {
    State& s = state();
    ui::View* focused = KeyFocus::focused();
    s.lastFocus = focused != nullptr ? focused->weak_from_this() : std::weak_ptr<ui::View>();
    // The ring stays the focus's while its control slides out of the window with a sheet that goes.
    s.lastRing = focused != nullptr && KeyFocus::moved() == focused;
    // Where the focus went with its control, that control's place is kept while its stand-in is looked for.
    if (focused != nullptr) {
        s.lastPlace = placeOf(*focused, s.lastPlace);
    } else if (!s.seeking) {
        s.lastPlace.reset();
    }
}

// The same content is still in front: the focus arrival put there went away, or could not be put yet.
void stay(const Content& content, const std::vector<ui::View*>& chain) {
    State& s = state();
    ui::View* focused = KeyFocus::focused();
    const auto placed = s.placed.lock();
    const auto from = s.arrivedFrom.lock();
    if (s.seeking && focused == nullptr && s.lastPlace) {
        // The control the person had put the focus on went: the one built anew in its place takes it, else
        // what came to lie there. In the row of an item, only that item's row (followItem): another item's
        // control never stands for it.
        const bool ofItem = s.lastPlace->row && s.lastPlace->row->item;
        ui::View* next = ofItem ? nullptr : standIn(*s.lastPlace, content, chain, true);
        if (next == nullptr && !ofItem) next = tookPlace(*s.lastPlace, content, chain);
        if (next != nullptr && KeyFocus::arriveAt(*next, s.lastRing)) s.seeking = false;
    } else if (focused != nullptr && focused != placed.get() && focused != from.get()) {
        // The person moved it.
        s.holding = false;
        s.pending = false;
        forgetAwaited();
    } else if ((s.holding || s.pending) && (focused == nullptr || focused == from.get())) {
        arrive(content, chain);
    } else if (auto screen = content.screen.lock();
               s.holding && screen && focused == placed.get() && !FocusChain::isTextInput(*focused)) {
        // Where the focus arrives came after it: a form's first field to fill (its title was said as the
        // focus arrived there), the screen's title (a web page's own, once it has loaded), or the screen's
        // content where the focus could only arrive at its bar (an item page before its item has come). The
        // focus goes on to it; not into a page that takes the keys, whose title comes with it.
        ui::View* later = comingIn(*screen) ? nullptr : firstFieldToFill(*screen, chain);
        if (later != nullptr && enterForm(*screen, *later, chain)) {
            s.placed = later->weak_from_this();
            return;
        }
        later = titleOf(*screen);
        if (later == nullptr && !holds(*screen->view(), *focused)) {
            later = firstIn(chain, *screen->view());
            if (later != nullptr && FocusChain::takesKeys(*later)) later = nullptr;
        }
        // The title the focus is on already, read now by its text alone (it takes no touch while what it
        // opens loads), keeps it.
        const bool same = later != nullptr && sameStop(*focused, *later);
        if (later != nullptr && !same && KeyFocus::arriveAt(*later, s.lastRing))
            s.placed = later->weak_from_this();
    }
}

// The focus on a row of a list, or on a control in it, whose item that row no longer shows (the list
// reloaded its rows and gave the cell to another item, or took the control away with what it did), or whose
// row was read anew with the item's new state while the control took another name with it (a parcel's
// 预约上门 turned 联系管家 once it was booked) or moved out of sight: the row of the item takes it, wherever
// it moved, brought into sight, at the control of the same kind and name where its row still has one as it
// was, else the row itself, so that the screen reader reads it with its new state (a parcel signed for, read
// with 已签收); where the item went from the list, the row that took its place (atRow). Nothing where the
// person moved the focus, nor while the list holds no rows. True when the focus moved.
bool followItem() {
    State& s = state();
    const Row* row = s.lastPlace && s.lastPlace->row && s.lastPlace->row->item ? &*s.lastPlace->row : nullptr;
    if (row == nullptr) return false;
    const auto last = s.lastFocus.lock();
    ui::View* focused = KeyFocus::focused();
    if (focused != nullptr && focused != last.get()) return false;
    if (focused == nullptr && !KeyFocus::lost()) return false;
    if (focused != nullptr && inItsRow(*focused, *row)) {
        auto* cell = const_cast<ui::View*>(cellAround(*focused, *row));
        const auto list = row->list.lock();
        if (cell == nullptr || !list || ListRows::changes(*list) == row->changes ||
            ViewRoles::name(*cell) == row->cellReads)
            return false;
        // Its row read anew around it. A control that took another name with it gives the focus to the row;
        // one that kept its name keeps it, in sight where it was in sight.
        ui::View* back = ViewRoles::name(*focused) != s.lastPlace->name ? firstStopOf(*cell) : focused;
        if (back == nullptr || (back == focused && (!s.lastPlace->inSight || InSight::lies(*focused))))
            return false;
        InSight::bringIn(*back);
        return back != focused && KeyFocus::arriveAt(*back, s.lastRing);
    }
    ui::View* back = atRow(*s.lastPlace, s.front, true);
    return back != nullptr && back != focused && KeyFocus::arriveAt(*back, s.lastRing);
}

// Arrival could only put the focus on the screen's bar (a button of it, not its title) and it is still
// there: the screen's content is looked for until it comes.
bool waitsForContent() {
    const State& s = state();
    const auto screen = s.front.screen.lock();
    const auto placed = s.placed.lock();
    return s.holding && screen && placed && placed.get() == KeyFocus::focused() && screen->isViewLoaded() &&
           !holds(*screen->view(), *placed) && placed.get() != titleOf(*screen);
}

Signature signatureOf(const ui::Window& window) {
    const auto& layers = window.subviews();
    ui::ViewController* screen = frontScreen(window);
    const bool loaded = screen != nullptr && screen->isViewLoaded();
    return Signature{screen,
                     screen != nullptr ? screen->navigationItem().title() : std::string(),
                     layers.size(),
                     layers.empty() ? nullptr : layers.back().get(),
                     ViewGeometry::modalInFront(window),
                     loaded ? ViewGeometry::modalViewOver(*screen->view()) : nullptr};
}

}  // namespace

void Arrival::follow(ui::Window& window) {
    State& s = state();
    const Signature signature = signatureOf(window);
    if (!(signature == s.signature)) s.framesToLook = kFramesToSettle;
    s.signature = signature;
    if (followItem()) {
        s.holding = false;
        s.pending = false;
    }
    const bool focusLost = (s.holding || s.pending) && KeyFocus::focused() == nullptr;
    if (!KeyFocus::lost()) {
        // Found, moved by the person, or taken away by a tap.
        s.seeking = false;
    } else if (!s.holding && !s.pending && !s.seeking && s.lastPlace) {
        // Looked for over the next frames: the rows of a list come back with its next layout.
        s.seeking = true;
        s.framesToLook = std::max(s.framesToLook, kFramesToSettle);
    }
    if (s.framesToLook <= 0 && !s.pending && !focusLost && !waitsForContent()) {
        s.seeking = false;
        remember();
        return;
    }
    --s.framesToLook;
    const std::vector<ui::View*> chain = KeyFocus::chain(window);
    const std::optional<Content> now = frontContent(window, chain);
    if (!now) {
        // Nothing can be reached now (a HUD over everything): looked at again with the next frames.
        s.framesToLook = std::max(s.framesToLook, 1);
    } else if (*now == s.front) {
        stay(*now, chain);
    } else {
        const Content before = s.front;
        forgetAwaited();
        s.front = *now;
        s.arrivedFrom = s.lastFocus;
        const bool beforeGone = hasGone(before, window);
        if (!(beforeGone && comeBack(*now, chain))) {
            Visit visit{*now, {Opener{s.lastFocus, s.lastPlace}}};
            if (beforeGone) {
                // It came in place of what went: going back past it goes on to what opened that one.
                const auto replaced = std::find_if(s.visits.begin(), s.visits.end(),
                                                   [&](const Visit& v) { return v.content == before; });
                if (replaced != s.visits.end()) {
                    visit.openers.insert(visit.openers.end(), replaced->openers.begin(),
                                         replaced->openers.end());
                    s.visits.erase(replaced);
                }
            }
            s.visits.erase(std::remove_if(s.visits.begin(), s.visits.end(),
                                          [&](const Visit& v) { return v.content == *now; }),
                           s.visits.end());
            s.visits.push_back(std::move(visit));
            arrive(*now, chain);
        }
        s.visits.erase(std::remove_if(s.visits.begin(), s.visits.end(),
                                      [&](const Visit& v) { return v.content.expired(); }),
                       s.visits.end());
    }
    remember();
}

void Arrival::reset() {
    state() = State();
}

}  // namespace host
