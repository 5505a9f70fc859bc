#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/refresh/RefreshHeader.h"

namespace ui {

class Label;

// The header with a state text ("下拉可以刷新", "松开立即刷新", "正在刷新数据中...") and, below it, the time
// of the last update ("最后更新：今天 09:41", "最后更新：无记录").
class RefreshStateHeader : public RefreshHeader {
  public:
    static constexpr double kLabelFontSize = 14.0;

    Label& stateLabel() const { return *stateLabel_; }
    Label& lastUpdatedTimeLabel() const { return *lastUpdatedTimeLabel_; }
    void setTitle(const std::string& title, RefreshState state);
    std::string titleFor(RefreshState state) const;
    // The time text for a last update at `epochSeconds` in the default zone, or for none.
    static std::string lastUpdatedText(std::optional<double> epochSeconds);

    void prepare() override;
    void placeSubviews() override;
    void setState(RefreshState state) override;

  private:
    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<Label> lastUpdatedTimeLabel_;
    std::map<RefreshState, std::string> titles_;
};

}  // namespace ui
