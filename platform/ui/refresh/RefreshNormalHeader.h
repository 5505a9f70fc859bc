#pragma once

#include <memory>

#include "platform/ui/refresh/RefreshStateHeader.h"

namespace ui {

class ActivityIndicatorView;
class Label;

// The state header with an arrow left of the texts (pointing down while idle, up once pulled far enough) and
// a gray spinner in the arrow's place while refreshing.
class RefreshNormalHeader : public RefreshStateHeader {
  public:
    static constexpr double kLabelLeftInset = 25.0;

    Label& arrowView() const { return *arrow_; }
    ActivityIndicatorView& loadingView() const { return *loading_; }

    void prepare() override;
    void placeSubviews() override;
    void setState(RefreshState state) override;

  private:
    std::shared_ptr<Label> arrow_;
    std::shared_ptr<ActivityIndicatorView> loading_;
};

}  // namespace ui
