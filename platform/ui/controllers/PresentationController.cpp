/*
 * Slides a screen up from the bottom of the window over its presenter, and later slides it back
 * down. Both directions begin the appearance calls, run a ScreenTransition that moves one view,
 * and end those calls in its completion. The state lives in the view controllers: presentation_ on
 * the presenter keeps a running transition, while presented_ and presenting_ are only read or
 * cleared here, so the caller links the two screens before present().
 */
#include "platform/ui/controllers/PresentationController.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {

void PresentationController::present(ViewController& presenter,
                                     const std::shared_ptr<ViewController>& presented, bool animated,
                                     std::function<void()> completion) {
    const std::shared_ptr<View> presenterView = presenter.view();
    Window* window = presenterView->window();
    if (window == nullptr) {
        QV_LOG_WARN("present refused: the presenting screen is not in a window");
        presenter.presented_.reset();
        presented->presenting_ = nullptr;
        return;
    }
    // A transition still running must end first, so that its closing appearance calls come before
    // the new opening ones.
    if (presenter.presentation_) presenter.presentation_->finish();

    const Rect bounds = window->bounds();
    const std::shared_ptr<View> view = presented->view();
    // Starts one window height down, just out of sight: in a window of height 480 at y 0, the view
    // begins at y 480.
    view->setFrame(Rect(bounds.x(), bounds.y() + bounds.height(), bounds.width(), bounds.height()));
    // Above the covered screen's view (or the window's child that holds it), below pop-ups and sheets.
    View* anchor = presenterView.get();
    while (anchor != nullptr && anchor->superview() != window) anchor = anchor->superview();
    // The walk stops at the window's direct child that contains the presenter; if there is none,
    // the view goes on top of everything.
    if (anchor != nullptr) {
        window->insertSubviewAbove(view, anchor);
    } else {
        window->addSubview(view);
    }

    presented->beingPresented_ = true;
    // Both screens must begin before the transition is built, because without animation its
    // completion, which ends them, runs during construction.
    presented->beginAppearanceTransition(true, animated);
    presenter.beginAppearanceTransition(false, animated);

    // The presenter owns the running transition, so a strong capture of it here would form a
    // cycle.
    std::weak_ptr<ViewController> weakPresented = presented;
    std::weak_ptr<ViewController> weakPresenter = presenter.weak_from_this();
    std::weak_ptr<View> weakView = view;
    auto transition = std::make_unique<ScreenTransition>(
        animated,
        [weakView, bounds](double p) {
            if (auto v = weakView.lock()) {
                // With height 480 and y 0, p = 0.25 gives y 360 and p = 1 gives the resting place.
                v->setFrame(Rect(bounds.x(), bounds.y() + bounds.height() * (1.0 - p), bounds.width(),
                                 bounds.height()));
            }
        },
        [weakPresented, weakPresenter, completion = std::move(completion)] {
            auto shown = weakPresented.lock();
            auto covered = weakPresenter.lock();
            if (covered) {
                // The covered screen stays where it is, out of sight, until the presented one goes away.
                if (covered->isViewLoaded()) covered->view()->setHidden(true);
                covered->endAppearanceTransition();
            }
            if (shown) {
                shown->view()->layoutIfNeeded();
                // Runs after layout, and with beingPresented_ still set for whatever this call
                // triggers.
                shown->endAppearanceTransition();
                shown->beingPresented_ = false;
            }
            if (completion) completion();
        });
    // Without animation the transition has ended already (and its completion may have started another).
    if (transition->isRunning()) presenter.presentation_ = std::move(transition);
}

void PresentationController::dismiss(ViewController& presenter, bool animated,
                                     std::function<void()> completion) {
    std::shared_ptr<ViewController> target = presenter.presented_;
    if (!target) {
        if (completion) completion();
        return;
    }
    if (presenter.presentation_) presenter.presentation_->finish();
    // Everything presented above the target goes with it; only the top one was visible.
    std::vector<std::shared_ptr<ViewController>> chain{target};
    // Builds the chain from the target upwards: if A presents B and B presents C, dismissing from
    // A gives {B, C}, with the visible screen last.
    while (chain.back()->presented_) {
        if (chain.back()->presentation_) chain.back()->presentation_->finish();
        chain.push_back(chain.back()->presented_);
    }

    const std::shared_ptr<View> targetView = target->view();
    Window* window = targetView->window();
    // The presenter was hidden once it was covered, so it must show again before the top view
    // slides off it.
    presenter.view()->setHidden(false);
    // The visible screen on top slides away; the ones between are already out of sight.
    std::shared_ptr<View> topView = chain.back()->view();
    if (window != nullptr && topView.get() != targetView.get()) {
        // Stops before the last entry, which is the one that slides: for {B, C} only B's view is
        // removed here.
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            if (chain[i]->isViewLoaded()) chain[i]->view()->removeFromSuperview();
        }
    }

    // Goes from the top down, the same order in which the completion ends these calls.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->beingDismissed_ = true;
        (*it)->beginAppearanceTransition(false, animated);
    }
    presenter.beginAppearanceTransition(true, animated);

    const Rect start = topView->frame();
    std::weak_ptr<View> weakTop = topView;
    std::weak_ptr<ViewController> weakPresenter = presenter.weak_from_this();
    auto transition = std::make_unique<ScreenTransition>(
        animated,
        [weakTop, start](double p) {
            if (auto v = weakTop.lock()) {
                // Moves down by the view's own height: from y 0 with height 480, p = 0.25 gives y
                // 120.
                v->setFrame(Rect(start.x(), start.y() + start.height() * p, start.width(), start.height()));
            }
        },
        [chain, weakPresenter, completion = std::move(completion)] {
            // The captured chain keeps every dismissed screen alive through this loop, even as the
            // links that held them are reset.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                ViewController& vc = **it;
                if (vc.isViewLoaded()) vc.view()->removeFromSuperview();
                vc.endAppearanceTransition();
                vc.beingDismissed_ = false;
                vc.presented_.reset();
                vc.presenting_ = nullptr;
            }
            if (auto covered = weakPresenter.lock()) {
                // The link is cleared before the presenter finishes appearing and before the
                // caller's completion, so both already find nothing presented.
                covered->presented_.reset();
                covered->endAppearanceTransition();
            }
            if (completion) completion();
        });
    // Without animation the transition has ended already (and its completion may have started another).
    if (transition->isRunning()) presenter.presentation_ = std::move(transition);
}

}  // namespace ui
