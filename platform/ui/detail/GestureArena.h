#pragma once

#include <memory>
#include <vector>

#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/views/Responder.h"

namespace ui::detail {

// The recognisers taking part in the current touch sequence and the view that was touched: decides who wins,
// tells the others to fail and cancels the touch in the view when a recogniser takes it.
class GestureArena {
  public:
    static GestureArena& shared();

    // A touch went down on `view`; `recognizers` are those of the view and its ancestors that will see it.
    void beginSequence(const std::shared_ptr<View>& view,
                       const std::vector<std::shared_ptr<GestureRecognizer>>& recognizers);
    // Every touch has lifted: recognisers that are done go back to Possible.
    void endSequence();
    bool viewReceivesTouches() const { return !viewCancelled_; }
    const std::vector<std::weak_ptr<GestureRecognizer>>& participants() const { return participants_; }
    bool isTouchDown() const { return touchDown_; }

    // Whether a recogniser that has already recognised keeps `recognizer` from recognising.
    bool blocks(GestureRecognizer& recognizer);
    void recognized(GestureRecognizer& recognizer);
    void failed(GestureRecognizer& recognizer);
    void setCurrentTouches(TouchList touches) { touches_ = std::move(touches); }

  private:
    std::vector<std::weak_ptr<GestureRecognizer>> participants_;
    std::weak_ptr<View> view_;
    TouchList touches_;
    bool viewCancelled_ = false;
    bool touchDown_ = false;
};

}  // namespace ui::detail
