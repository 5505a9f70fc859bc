/*
 * Stacks a topic picture, an optional sub-title strip and a spacer band into one collection
 * header. The constructor builds all three at fixed sizes, and setTopic() then shows or hides the
 * strip and moves the spacer. RQCellHeightWithModel() applies the same sub-title test, so the
 * height given to the layout matches what is drawn.
 */
#include "app/FlashSale/ZOPVuzTopicHeaderView.h"

#include "app/FlashSale/ZOPFBIBottomCell.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Screen.h"

ZOPVuzTopicHeaderView::ZOPVuzTopicHeaderView() {
    const double w = ui::Screen::bounds().width();
    const double h = ZOPFBIBottomCell::RQCellHeight();
    topicImageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, h));
    topicImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    topicImageView_->setClipsToBounds(true);
    topicImageView_->setBackgroundColor(theme::placeholderCyan());
    topicImageView_->setImage(ui::Image::named(kPlaceholder));
    addSubview(topicImageView_);

    titleBgView_ = std::make_shared<ui::View>(ui::Rect(0, h, w, kTitleHeight));
    titleBgView_->setBackgroundColor(ui::Color::white());
    titleBgView_->addSubview(lineWithWidth(w, theme::hairline()));
    titleLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 0, w - 20, kTitleHeight));
    titleLabel_->setFont(theme::font(14));
    titleLabel_->setTextColor(theme::greyText());
    titleLabel_->setText(kPlaceholderText);
    titleBgView_->addSubview(titleLabel_);
    titleBgView_->setHidden(true);
    addSubview(titleBgView_);

    // Starts directly under the picture, where the hidden title strip also lies; setTopic() moves
    // it down when the strip is shown.
    spaceView_ = std::make_shared<ui::View>(ui::Rect(0, h, w, kSpaceHeight));
    spaceView_->setBackgroundColor(theme::background());
    spaceView_->addSubview(lineWithWidth(w, theme::hairline()));
    auto bottomLine = lineWithWidth(w, theme::hairline());
    setBottom(*bottomLine, kSpaceHeight);
    spaceView_->addSubview(bottomLine);
    addSubview(spaceView_);
}

double ZOPVuzTopicHeaderView::RQCellHeightWithModel(const ZOPBanner* topic) {
    // If picture, title and spacer were 150, 30 and 10 high, a topic with a sub-title would give
    // 190, and one without, or a null topic, 160.
    const bool titled = topic != nullptr && !topic->sub_title.empty();
    return ZOPFBIBottomCell::RQCellHeight() + (titled ? kTitleHeight : 0) + kSpaceHeight;
}

void ZOPVuzTopicHeaderView::setTopic(std::shared_ptr<ZOPBanner> topic) {
    topic_ = std::move(topic);
    rq_setImageWithURL(*topicImageView_, topic_ ? topic_->sub_pic() : std::string(),
                       ui::Image::named(kPlaceholder));
    // Returns to the untitled arrangement first, since a reused header may still show the strip of
    // an earlier topic.
    titleBgView_->setHidden(true);
    setTop(*spaceView_, bottom(*topicImageView_));
    if (topic_ && !topic_->sub_title.empty()) {
        titleBgView_->setHidden(false);
        titleLabel_->setText(topic_->sub_title);
        setTop(*spaceView_, bottom(*titleBgView_));
    }
}
