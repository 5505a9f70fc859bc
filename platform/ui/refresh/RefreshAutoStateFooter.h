#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/refresh/RefreshAutoFooter.h"

namespace ui {

class Label;

// The automatic footer with a state text: "点击或上拉加载更多", "正在加载更多的数据...", "已经全部加载完毕".
// A tap on the text while idle loads more.
class RefreshAutoStateFooter : public RefreshAutoFooter {
  public:
    static constexpr double kLabelFontSize = 14.0;

    Label& stateLabel() const { return *stateLabel_; }
    void setTitle(const std::string& title, RefreshState state);
    std::string titleFor(RefreshState state) const;
    bool refreshingTitleHidden() const { return refreshingTitleHidden_; }
    void setRefreshingTitleHidden(bool hidden) { refreshingTitleHidden_ = hidden; }

    void prepare() override;
    void placeSubviews() override;
    void setState(RefreshState state) override;

  private:
    std::shared_ptr<Label> stateLabel_;
    std::map<RefreshState, std::string> titles_;
    bool refreshingTitleHidden_ = false;
};

}  // namespace ui
