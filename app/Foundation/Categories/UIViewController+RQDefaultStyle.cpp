/*
 * Builds a screen's bar buttons in layers and manages the tap that ends editing. makeBarButton
 * fixes height, exclusive touch and action, the title and image makers add the content, and the
 * public functions align it to their side before handing the button to the lw_ setters. The tap
 * and its delegate sit together in an association keyed by the controller. singleFingerTap reads
 * it, and cancelEndGesure and startEndGesure go through singleFingerTap, so they have no effect
 * before addEndEditingGesture has run.
 */
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"

#include <algorithm>

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/Categories/ObjectAssociation.h"
#include "app/Foundation/Categories/UINavigationItem+LW.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/Window.h"

namespace {

// The tap and its delegate, kept for the screen's lifetime.
struct EndEditingTap : ui::GestureRecognizerDelegate {
    std::shared_ptr<ui::TapGestureRecognizer> recognizer;
    // Answering false keeps the touch from the tap, so touching a text field does not end the
    // editing it is meant to start.
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) override {
        return rq_endEditingTapReceivesTouchOn(touch.view());
    }
};

ObjectAssociation<ui::ViewController, EndEditingTap>& endEditingTaps() {
    static ObjectAssociation<ui::ViewController, EndEditingTap> association;
    return association;
}

std::shared_ptr<ui::Button> makeBarButton(double width, const RQBarAction& action) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, width, kRQBarButtonHeight));
    button->setExclusiveTouch(true);
    // An empty action adds no handler, since calling an empty std::function throws. The lambda
    // copies the action because the button outlives the reference passed in.
    if (action) button->addAction(ui::TouchUpInside, [action](ui::Control&) { action(); });
    return button;
}

std::shared_ptr<ui::Button> makeTitleButton(const std::optional<std::string>& title, double maxWidth,
                                            const RQBarAction& action) {
    // The width is measured in the same font size that the label gets below; changing one without
    // the other would cut the title or leave a gap.
    auto button = makeBarButton(rq_titleButtonWidth(title, maxWidth), action);
    button->setTitle(title);
    button->titleLabel().setFont(theme::font(kRQTitleButtonFontSize));
    button->setTitleColor(theme::barYellow());
    button->setTitleColor(theme::disabledBarYellow(), ui::Disabled);
    button->setBackgroundColor(ui::Color::clear());
    return button;
}

std::shared_ptr<ui::Button> makeImageButton(const std::string& imageName, const RQBarAction& action) {
    auto button = makeBarButton(kRQImageButtonSide, action);
    button->setImage(ui::Image::named(imageName));
    return button;
}

}  // namespace

double rq_titleButtonWidth(const std::optional<std::string>& title, double maxWidth) {
    const double textWidth = theme::font(kRQTitleButtonFontSize).widthOfText(title.value_or(""));
    // A title 32 points wide gives 32 + 12 = 44; one of 100 points with a maximum of 70 gives 70.
    return std::min(textWidth + kRQTitleButtonPadding, maxWidth);
}

std::shared_ptr<ui::Button> rq_addNavBarBackButton(ui::ViewController& controller, RQBarAction action) {
    if (!action) {
        // The lambda holds a bare reference, so it is tied to a weak pointer to the controller
        // instead of keeping the screen alive through its own button. The controller must already
        // be owned by a shared_ptr, as weak_from_this() is empty before that, for instance in a
        // constructor.
        action = core::guard(controller.weak_from_this(), [&controller] { rq_popBack(controller); });
    }
    auto button = makeBarButton(kRQBackButtonWidth, action);
    button->setImage(ui::Image::named("icon_back"));
    // The button shows only a picture, so without this label a screen reader would have no text
    // for it.
    ui::setAccessibilityLabel(*button, texts::back);
    button->imageView().setContentMode(ui::ContentMode::Center);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // Insets are given as top, left, bottom, right. With the content aligned left, the 10 moves
    // the arrow in from the button's left edge.
    button->setImageEdgeInsets(ui::EdgeInsets(0, 10, 0, 0));
    lw_setLeftBarButtonItem(controller.navigationItem(), ui::BarButtonItem::withCustomView(button));
    return button;
}

std::shared_ptr<ui::Button> rq_addLeftBarButtonItemWithTitle(ui::ViewController& controller,
                                                             const std::optional<std::string>& title,
                                                             RQBarAction action) {
    auto button = makeTitleButton(title, kRQLeftTitleButtonMaxWidth, action);
    // The left side has the tighter maximum, so a title too long for it ends in an ellipsis.
    button->titleLabel().setLineBreakMode(ui::LineBreakMode::TruncateTail);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The inset uses up the padding in the button's width: a 40-point title gets a 52-point button
    // and keeps its 40 points, while a 100-point title is held to 70 and has 58 left.
    button->setTitleEdgeInsets(ui::EdgeInsets(0, kRQTitleButtonPadding, 0, 0));
    lw_setLeftBarButtonItem(controller.navigationItem(), ui::BarButtonItem::withCustomView(button));
    return button;
}

std::shared_ptr<ui::Button> rq_addRightBarButtonItemWithTitle(ui::ViewController& controller,
                                                              const std::optional<std::string>& title,
                                                              RQBarAction action) {
    auto button = makeTitleButton(title, kRQRightTitleButtonMaxWidth, action);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    // Mirrors the left button: the padding lies on the right, so at the maximum of 80 the title
    // has 68 points.
    button->setTitleEdgeInsets(ui::EdgeInsets(0, 0, 0, kRQTitleButtonPadding));
    lw_setRightBarButtonItem(controller.navigationItem(), ui::BarButtonItem::withCustomView(button));
    return button;
}

std::shared_ptr<ui::Button> rq_addLeftBarButtonItemWithImageName(ui::ViewController& controller,
                                                                 const std::string& imageName,
                                                                 const std::string& accessibilityLabel,
                                                                 RQBarAction action) {
    auto button = makeImageButton(imageName, action);
    ui::setAccessibilityLabel(*button, accessibilityLabel);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    button->setImageEdgeInsets(ui::EdgeInsets(0, 12, 0, 0));
    lw_setLeftBarButtonItem(controller.navigationItem(), ui::BarButtonItem::withCustomView(button));
    return button;
}

std::shared_ptr<ui::Button> rq_addRightBarButtonItemWithImageName(ui::ViewController& controller,
                                                                  const std::string& imageName,
                                                                  const std::string& accessibilityLabel,
                                                                  RQBarAction action) {
    auto button = makeImageButton(imageName, action);
    ui::setAccessibilityLabel(*button, accessibilityLabel);
    // The alignment and the inset belong together: the 12 points count from the right edge only
    // because the image is pushed against it.
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    button->setImageEdgeInsets(ui::EdgeInsets(0, 0, 0, 12));
    lw_setRightBarButtonItem(controller.navigationItem(), ui::BarButtonItem::withCustomView(button));
    return button;
}

void rq_popBack(ui::ViewController& controller) {
    // A screen outside a navigation controller has nothing to pop and stays as it is.
    if (auto* navigation = controller.navigationController()) navigation->popViewController(true);
}

void rq_defaultStyle(ui::ViewController&) {}

// The names are compared as text, so they must stay equal to what rq_classNameOf returns for these
// classes; after a mismatch the tap would end editing on a text field.
bool rq_endEditingTapReceivesTouchOnClass(const std::string& className) {
    // The platform's text view with a placeholder is its text view: a tap on it must still start editing.
    return className != "ui::TextField" && className != "ui::TextView" &&
           className != "ui::PlaceholderTextView";
}

bool rq_endEditingTapReceivesTouchOn(const ui::View* touched) {
    // The null test comes first because the class name is taken from the dereferenced view. A
    // touch without a view counts as one outside text input.
    return touched == nullptr || rq_endEditingTapReceivesTouchOnClass(rq_classNameOf(*touched));
}

void addEndEditingGesture(ui::ViewController& controller) {
    auto tap = std::make_shared<EndEditingTap>();
    tap->recognizer = std::make_shared<ui::TapGestureRecognizer>(
        core::guard(controller.weak_from_this(), [&controller](ui::GestureRecognizer& recognizer) {
            // Reacts only to the completed tap. The window is looked up at that moment, not when
            // the tap is added, because a view that is not on screen has none.
            if (recognizer.state() != ui::GestureState::Ended) return;
            if (ui::Window* window = controller.view()->window()) window->endEditing(true);
        }));
    // The recognizer receives a raw pointer, so the struct has to outlive its use as delegate; the
    // association set below holds on to it.
    tap->recognizer->setDelegate(tap.get());
    controller.view()->addGestureRecognizer(tap->recognizer);
    endEditingTaps().set(controller, tap);
}

std::shared_ptr<ui::TapGestureRecognizer> singleFingerTap(const ui::ViewController& controller) {
    auto tap = endEditingTaps().get(controller);
    // Null for a screen that never added the tap, which is why the two switches below test the
    // result.
    return tap ? tap->recognizer : nullptr;
}

void cancelEndGesure(ui::ViewController& controller) {
    // Disabling leaves the recognizer on the view with its delegate, so startEndGesure can bring
    // it back without adding a second one.
    if (auto recognizer = singleFingerTap(controller)) recognizer->setEnabled(false);
}

void startEndGesure(ui::ViewController& controller) {
    if (auto recognizer = singleFingerTap(controller)) recognizer->setEnabled(true);
}
