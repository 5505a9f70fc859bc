#include "platform/ui/refresh/RefreshAutoStateFooter.h"

#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Label.h"

namespace ui {

void RefreshAutoStateFooter::prepare() {
    RefreshAutoFooter::prepare();
    stateLabel_ = std::make_shared<Label>();
    stateLabel_->setFont(Font::boldSystem(kLabelFontSize));
    stateLabel_->setTextColor(Color::rgb255(90, 90, 90));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    stateLabel_->setBackgroundColor(Color::clear());
    stateLabel_->setOpaque(false);
    stateLabel_->setUserInteractionEnabled(true);
    addSubview(stateLabel_);
    auto tap = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
        if (state() == RefreshState::Idle) beginRefreshing();
    });
    stateLabel_->addGestureRecognizer(tap);
    setTitle("点击或上拉加载更多", RefreshState::Idle);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
}

void RefreshAutoStateFooter::setTitle(const std::string& title, RefreshState forState) {
    titles_[forState] = title;
    if (stateLabel_ && state() == forState) stateLabel_->setText(title);
}

std::string RefreshAutoStateFooter::titleFor(RefreshState forState) const {
    const auto it = titles_.find(forState);
    return it == titles_.end() ? std::string() : it->second;
}

void RefreshAutoStateFooter::placeSubviews() {
    RefreshAutoFooter::placeSubviews();
    stateLabel_->setFrame(bounds());
}

void RefreshAutoStateFooter::setState(RefreshState newState) {
    if (newState == state()) return;
    RefreshAutoFooter::setState(newState);
    const bool hideText = refreshingTitleHidden_ && newState == RefreshState::Refreshing;
    stateLabel_->setText(hideText ? std::string() : titleFor(newState));
}

}  // namespace ui
