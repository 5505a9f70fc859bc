/*
 * Turns property changes made inside a block into layer animations. Each call pushes a context
 * with its settings onto a stack, runs the block and pops it; meanwhile propertiesChanged reads
 * the top context and adds one animation for each property that changed. The animations of a block
 * share a batch, which counts those still running and calls the completion when the count reaches
 * zero. Transitions bypass the stack and add a single fade.
 */
#include "platform/ui/animation/ViewAnimation.h"

#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/SpringAnimation.h"
#include "platform/ui/animation/Transition.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace {

// What the animations of one block share: the completion waits for all of them.
struct Batch {
    // Animations still running, plus one while the block itself runs.
    int pending = 0;
    bool allFinished = true;
    bool started = false;
    ViewAnimation::Completion completion;
    void finishOne(bool finished) {
        // A single animation that was cut short makes the whole batch report false.
        allFinished = allFinished && finished;
        if (--pending == 0 && completion) {
            // Moved out before the call, so the batch no longer holds the callback while it runs.
            auto c = std::move(completion);
            c(allFinished);
        }
    }
};

struct Context {
    double duration = 0;
    double delay = 0;
    unsigned options = 0;
    bool spring = false;
    double damping = 1;
    double velocity = 0;
    bool disabled = false;
    std::shared_ptr<Batch> batch;
};

// Blocks can nest, and only the top context counts. An inner block has its own settings and batch,
// so the outer completion does not wait for its animations.
std::vector<Context>& contexts() {
    static std::vector<Context> stack;
    return stack;
}

MediaTimingFunction curveFor(unsigned options) {
    // The curve sits in the four bits from bit 16, and the mask drops the transition bits above
    // them. AnimationCurveEaseOut gives 2; no curve bits give 0, which eases in and out.
    switch ((options >> 16) & 0xF) {
        case 1:
            return MediaTimingFunction::easeIn();
        case 2:
            return MediaTimingFunction::easeOut();
        case 3:
            return MediaTimingFunction::linear();
        default:
            return MediaTimingFunction::easeInEaseOut();
    }
}

void run(Context context, const ViewAnimation::Block& animations, ViewAnimation::Completion completion) {
    context.batch = std::make_shared<Batch>();
    context.batch->completion = std::move(completion);
    // If two properties change, the count goes from 1 to 3, drops to 2 when the block returns, and
    // reaches 0 when the second animation stops.
    context.batch->pending = 1;  // held until the block has run
    contexts().push_back(context);
    if (animations) animations();
    auto batch = contexts().back().batch;
    contexts().pop_back();
    // A count of 1 means only the block's own hold is left. Posting keeps the completion from
    // running before the caller's animate call returns.
    if (batch->pending == 1 && batch->completion) {
        // Nothing moved: the completion still comes, finished, on the next turn.
        core::RunLoop::main().post([batch] { batch->finishOne(true); });
        return;
    }
    // Releases the block's hold; the animations still counted decide when the completion comes.
    batch->finishOne(true);
}

}  // namespace

void ViewAnimation::animate(double duration, const Block& animations, Completion completion) {
    animate(duration, 0, 0, animations, std::move(completion));
}

void ViewAnimation::animate(double duration, double delay, unsigned options, const Block& animations,
                            Completion completion) {
    Context c;
    c.duration = duration;
    c.delay = delay;
    c.options = options;
    run(c, animations, std::move(completion));
}

void ViewAnimation::animateWithSpring(double duration, double delay, double dampingRatio,
                                      double initialVelocity, unsigned options, const Block& animations,
                                      Completion completion) {
    Context c;
    c.duration = duration;
    c.delay = delay;
    c.options = options;
    c.spring = true;
    c.damping = dampingRatio;
    c.velocity = initialVelocity;
    run(c, animations, std::move(completion));
}

void ViewAnimation::performWithoutAnimation(const Block& changes) {
    Context c;
    c.disabled = true;
    // Covers any enclosing animation context until it is popped, since propertiesChanged looks no
    // further than the top.
    contexts().push_back(c);
    if (changes) changes();
    contexts().pop_back();
}

void ViewAnimation::transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                               double duration, unsigned options, Completion completion) {
    View* parent = from ? from->superview() : nullptr;
    // Without a superview to work in, or a view to show, nothing changes and the completion gets
    // false on a later turn.
    if (parent == nullptr || !to) {
        if (completion) core::RunLoop::main().post([completion] { completion(false); });
        return;
    }
    // Inserted first because the old view marks the place in the subview order; once removed it
    // could not.
    parent->insertSubviewAbove(to, from.get());
    from->removeFromSuperview();
    auto fade = std::make_shared<Transition>();
    fade->setDuration(duration);
    fade->setTimingFunction(curveFor(options));
    if (completion) fade->setCompletion(std::move(completion));
    to->layer().addAnimation(fade, "transition");
}

// Compares the model values to see what changed, but starts each animation from the presentation,
// so a change made in mid-flight continues from what is seen without a jump.
void ViewAnimation::propertiesChanged(Layer& layer, const LayerState& before, const LayerState& after) {
    if (contexts().empty() || contexts().back().disabled) {
        return;
    }
    Context& c = contexts().back();
    // What is on screen now is where each property starts.
    const LayerState shown = layer.presentation();
    auto add = [&](const char* keyPath, const AnimationValue& from, const AnimationValue& to) {
        std::shared_ptr<BasicAnimation> a;
        // A spring gets no timing curve, because its shape follows raw time and ignores eased
        // progress.
        if (c.spring) {
            auto s = std::make_shared<SpringAnimation>(keyPath);
            s->setDampingRatio(c.damping);
            s->setInitialVelocity(c.velocity);
            a = s;
        } else {
            a = std::make_shared<BasicAnimation>(keyPath);
            a->setTimingFunction(curveFor(c.options));
        }
        a->setFromValue(from);
        a->setToValue(to);
        a->setDuration(c.duration);
        a->setBeginTime(c.delay);
        // The model already holds the new value, so the start value has to fill the delay.
        a->setFillMode(FillMode::Backwards);
        if (c.options & AnimationRepeat) a->setRepeatCount(Animation::kForever);
        if (c.options & AnimationAutoreverse) a->setAutoreverses(true);
        auto batch = c.batch;
        // Counted before the animation is added, to be matched by the one finishOne call its
        // completion makes.
        ++batch->pending;
        a->setCompletion([batch](bool finished) { batch->finishOne(finished); });
        layer.addAnimation(a, keyPath);
    };
    if (!(before.position == after.position)) add("position", shown.position, after.position);
    if (!(before.bounds == after.bounds)) add("bounds", shown.bounds, after.bounds);
    if (!(before.transform == after.transform)) add("transform", shown.transform, after.transform);
    if (before.opacity != after.opacity) add("opacity", shown.opacity, after.opacity);
    if (!(before.backgroundColor == after.backgroundColor)) {
        add("backgroundColor", shown.backgroundColor, after.backgroundColor);
    }
}

}  // namespace ui
