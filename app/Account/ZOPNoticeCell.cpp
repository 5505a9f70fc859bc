/*
 * Lays out one message row by hand with computed frames, and offers static functions that give the
 * row's height before any cell exists. The content is measured once by contentHeight, on which
 * both the row height and the detail label's frame rest, so the table and the cell agree on the
 * size. The constructor creates the views and their fixed fonts; setMessage sets everything that
 * depends on the message and may be called again for a reused cell.
 */
#include "app/Account/ZOPNoticeCell.h"

#include <algorithm>
#include <map>

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kIconSide = 30.0;
constexpr double kTop = 15.0;
constexpr double kDetailTop = 35.0;
const ui::Color kReadColor = theme::lightGreyText();

double contentWidth() {
    // The 60 is the text's left edge, 10 + 30 + 10 = 50, plus a right margin of 10; a 375-point
    // screen leaves 315 for the content.
    return ui::Screen::bounds().width() - 60;
}

}  // namespace

ZOPNoticeCell::ZOPNoticeCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    image_ = std::make_shared<ui::ImageView>(ui::Rect(10, kTop, kIconSide, kIconSide));
    contentView().addSubview(image_);
    noticeTime_ = std::make_shared<ui::Label>();
    noticeTime_->setFont(theme::font(13));
    noticeTime_->setTextAlignment(ui::TextAlignment::Right);
    contentView().addSubview(noticeTime_);
    noticeTitle_ = std::make_shared<ui::Label>();
    noticeTitle_->setFont(theme::font(14));
    contentView().addSubview(noticeTitle_);
    noticeDetail_ = std::make_shared<ui::Label>();
    noticeDetail_->setFont(theme::font(13));
    // Zero means no limit on the number of lines, so the whole content can be shown.
    noticeDetail_->setNumberOfLines(0);
    contentView().addSubview(noticeDetail_);
    line_ = std::make_shared<ui::View>();
    line_->setBackgroundColor(theme::hairline());
    contentView().addSubview(line_);
}

double ZOPNoticeCell::contentHeight(const ZOPMessage& message) {
    if (message.content.empty()) return 0;
    ui::TextAttributes attributes;
    // Must stay the same font as the detail label's, or the measured height will not fit the drawn
    // text.
    attributes.font = theme::font(13);
    return sizeWithMaxWidth(ui::AttributedString(message.content, attributes), contentWidth(), 0).height;
}

double ZOPNoticeCell::RQCellHeightWithModel(const ZOPMessage& message) {
    // The 20 is the step from the title's top at 15 to the content's top at 35. Content 50 high
    // gives 70 + 30 = 100 and ends at 85, leaving 15 below. Without content the icon's 30 decides,
    // and the row is 60 high.
    return std::max(contentHeight(message) + 20, 30.0) + 15 + 15;
}

std::string ZOPNoticeCell::iconOf(const std::string& type) {
    static const std::map<std::string, std::string> icons = {
        {"roomateauth", "icon_msg_auth"}, {"score", "icon_msg_coin"},      {"package", "icon_msg_general"},
        {"ordertype", "icon_msg_jiaoyi"}, {"hongbao", "icon_msg_hongbao"}, {"service", "icon_msg_sever"},
    };
    const auto found = icons.find(type);
    return found != icons.end() ? found->second : "icon_msg_system";
}

void ZOPNoticeCell::setMessage(const ZOPMessage& message) {
    message_ = message;
    const double width = ui::Screen::bounds().width();
    image_->setImage(ui::Image::named(iconOf(message.type)));
    noticeTime_->setText(LWDateUtil::cAPIDateToStringWithSeconds(message.create_time));
    // The time is sized first because the title gets what is left. On a 375-point screen a time 60
    // wide starts at 305, so the title runs from 50 for 305 - 10 - 50 = 245.
    noticeTime_->sizeToFit();
    const ui::Size time = noticeTime_->frame().size;
    noticeTime_->setFrame(ui::Rect(width - 10 - time.width, 14, time.width, 15));
    const double titleLeft = image_->frame().maxX() + 10;
    noticeTitle_->setText(message.title);
    noticeTitle_->setFrame(ui::Rect(titleLeft, kTop, noticeTime_->frame().minX() - 10 - titleLeft, 15));
    const double height = contentHeight(message);
    noticeDetail_->setText(message.content);
    noticeDetail_->setFrame(ui::Rect(titleLeft, kDetailTop, contentWidth(), height));
    // Both cases set all three colours, so a reused cell keeps nothing of its former message.
    const bool unread = message.unread != 0;
    noticeTitle_->setTextColor(unread ? theme::darkText() : kReadColor);
    noticeDetail_->setTextColor(unread ? theme::greyText() : kReadColor);
    noticeTime_->setTextColor(unread ? theme::greyText() : kReadColor);
    // By ear the colours say nothing: a new message says so after its texts.
    ui::setAccessibilityValue(*this, unread ? texts::unread : "");
    // The line is placed by the calculated height, not by the cell's bounds, so the table has to
    // use RQCellHeightWithModel for its rows.
    const double rowHeight = RQCellHeightWithModel(message);
    line_->setFrame(ui::Rect(0, rowHeight - theme::kHairline, width, theme::kHairline));
}
