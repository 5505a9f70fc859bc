#pragma once

#include <memory>

#include "platform/ui/lists/CollectionReusableView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// The head of a topic page: the topic's picture, its sub-title on a white bar when it has one, and a grey
// gap of 10 between hairlines.
class ZOPVuzTopicHeaderView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPVuzTopicHeaderView";
    static constexpr const char* kPlaceholder = "default_image3";
    static constexpr const char* kPlaceholderText = "文案";
    static constexpr double kTitleHeight = 36.0;
    static constexpr double kSpaceHeight = 10.0;

    ZOPVuzTopicHeaderView();
    // The picture's height (85 on a 375-point screen), plus the title bar for a sub-title, plus the gap.
    static double RQCellHeightWithModel(const ZOPBanner* topic);

    void setTopic(std::shared_ptr<ZOPBanner> topic);
    const std::shared_ptr<ZOPBanner>& topic() const { return topic_; }
    ui::ImageView& topicImageView() const { return *topicImageView_; }
    ui::View& titleBgView() const { return *titleBgView_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::View& spaceView() const { return *spaceView_; }

  private:
    std::shared_ptr<ZOPBanner> topic_;
    std::shared_ptr<ui::ImageView> topicImageView_;
    std::shared_ptr<ui::View> titleBgView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::View> spaceView_;
};
