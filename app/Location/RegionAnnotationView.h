#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "app/Location/RegionAnnotation.h"
#include "app/Location/doAcSheetDelegate.h"
#include "platform/ui/views/View.h"

// The shop map's callout over the destination pin: a dark bubble with the place's two lines (or the
// looking-up and failed texts), the navigate button at its right end and the pin below. Rebuilt from its
// annotation every time it is laid out.
class RegionAnnotationView : public ui::View {
  public:
    static constexpr double kMaxLineWidth = 235.0;
    static constexpr double kMinLineWidth = 80.0;
    static constexpr double kHeight = 162.0;
    static constexpr double kFixedWidth = 185.0;

    RegionAnnotationView();

    const std::shared_ptr<RegionAnnotation>& regionAnnotaytion() const { return regionAnnotaytion_; }
    void setRegionAnnotaytion(std::shared_ptr<RegionAnnotation> annotation);
    doAcSheetDelegate* acSheetDelegate() const { return acSheetDelegate_; }
    void setAcSheetDelegate(doAcSheetDelegate* delegate) { acSheetDelegate_ = delegate; }
    bool isBroker() const { return isBroker_; }
    void setIsBroker(bool broker) { isBroker_ = broker; }
    const std::shared_ptr<ui::View>& regionDetailView() const { return regionDetailView_; }

    // w of the found state: the wider of the two lines (font 14 and 12) measured within 235, at least 80.
    static double lineWidth(const RegionAnnotation& annotation);
    // The view's size in its annotation's state.
    static ui::Size sizeFor(const RegionAnnotation& annotation);

    // Shows the annotation's state (also run by every layout).
    void addCallView();
    void layoutSubviews() override;

  private:
    void initUI();

    std::shared_ptr<RegionAnnotation> regionAnnotaytion_;
    std::shared_ptr<ui::View> regionDetailView_;
    std::shared_ptr<ui::View> pin_;
    std::tuple<std::int32_t, std::string, std::string, bool> shown_;
    doAcSheetDelegate* acSheetDelegate_ = nullptr;
    bool isBroker_ = false;
};
