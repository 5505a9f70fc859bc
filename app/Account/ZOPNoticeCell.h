#pragma once

#include <memory>
#include <string>

#include "app/Model/ZOPMessage.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A row of the message list: the kind's icon, the title, the relative time and the whole content; unread
// messages are dark, read ones light grey, and an unread one is told to a screen reader as "未读".
class ZOPNoticeCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPNoticeCell";

    explicit ZOPNoticeCell(const std::string& reuseIdentifier);

    // The height of the content in the 13-point font at the screen width less 60; 0 without content.
    static double contentHeight(const ZOPMessage& message);
    // max(content height + 20, 30) + 30.
    static double RQCellHeightWithModel(const ZOPMessage& message);
    // The icon of a message type ("icon_msg_system" for any unknown type).
    static std::string iconOf(const std::string& type);

    void setMessage(const ZOPMessage& message);
    const ZOPMessage& message() const { return message_; }

    ui::ImageView& image() const { return *image_; }
    ui::Label& noticeTitle() const { return *noticeTitle_; }
    ui::Label& noticeDetail() const { return *noticeDetail_; }
    ui::Label& noticeTime() const { return *noticeTime_; }

  private:
    ZOPMessage message_;
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::Label> noticeTitle_;
    std::shared_ptr<ui::Label> noticeDetail_;
    std::shared_ptr<ui::Label> noticeTime_;
    std::shared_ptr<ui::View> line_;
};
