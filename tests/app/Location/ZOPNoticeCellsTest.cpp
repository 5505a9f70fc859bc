/*
 * Checks that two notice cells compute the same height that their layout then takes up. Heights
 * are built from measured text and picture sizes plus fixed distances, so the expected values are
 * sums and not plain numbers. The cells are also filled repeatedly, because a reused cell must not
 * keep anything of the notice before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Widgets/ZOPAtachmentView.h"
#include "app/Location/ZOPNoticePubCell.h"
#include "app/Location/ZOPShopNextDoorCell.h"

namespace {

// Fits on one line, so its height is the same under a limit of two or three lines.
const std::string kOneLine = "本周六停水。";
const std::string kLong =
    "本周起小区开展垃圾分类宣传活动，每天傍晚六点至八点在东区广场设有咨询点，志愿者会现场讲解厨余垃圾、可回收"
    "物、"
    "有害垃圾和其他垃圾的分类方法，欢迎各位业主带着孩子一起参加，现场还有小礼品赠送，数量有限先到先得。";

// An avatar left out is an empty string, which is the case that has to show the placeholder. The
// steward is made for every notice, as the cells show the name.
ZOPNotice notice(const char* type, std::string title, std::string text, std::vector<std::string> images,
                 const char* avatar = "") {
    ZOPNotice n;
    n.type = type;
    n.title = std::move(title);
    n.txts = std::move(text);
    n.images = std::move(images);
    n.create_time = 1700000000;
    n.steward = std::make_shared<ZOPSteward>();
    n.steward->name = "王管家";
    n.steward->avatar = avatar;
    return n;
}

TEST(ZOPNoticeCells, HeightsAddTheLinesEachNoticeHas) {
    const double one = ZOPSeverCell::textHeight(kOneLine, 3);
    const double two = ZOPSeverCell::textHeight(kLong, 2);
    const double three = ZOPSeverCell::textHeight(kLong, 3);
    ASSERT_LT(one, two);
    ASSERT_LT(two, three);  // the long text is cut at the line limit, so the limit decides its height
    // Doubling the text leaves the height unchanged, so it is the limit of two lines that cuts it
    // and not its length.
    EXPECT_EQ(ZOPSeverCell::textHeight(kLong, 2), ZOPSeverCell::textHeight(kLong + kLong, 2));
    const std::vector<std::string> four = {"a", "b", "c", "d"};
    const double grid = ZOPAtachmentView::RQCellHeightWithModel(four);
    ASSERT_GT(grid, 0);

    // The community height belongs to ZOPNoticePubCell, the official one to ZOPShopNextDoorCell.
    struct Case {
        const char* what;
        ZOPNotice notice;
        double community;
        double official;
    };
    // Content starts at 40, or at 61 where ZOPNoticePubCell shows a title; the other cell leaves
    // the title out and stays at 40. After the content come 12 and 32. With no content the 12 goes
    // too, which leaves 40 + 32 = 72. Long text counts two lines in the first cell and three in
    // the second.
    const std::vector<Case> cases = {
        {"title and one line", notice("community", "停水通知", kOneLine, {}), 61 + one + 12 + 32,
         40 + one + 12 + 32},
        {"nothing but the steward", notice("operation", "", "", {}), 72, 72},
        {"no title, long text", notice("community", "", kLong, {}), 40 + two + 12 + 32, 40 + three + 12 + 32},
        {"pictures only", notice("operation", "标题", "", four), 61 + grid + 12 + 32, 40 + grid + 12 + 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(ZOPNoticePubCell::RQCellHeightWithModel(c.notice), c.community);
        EXPECT_DOUBLE_EQ(ZOPShopNextDoorCell::RQCellHeightWithModel(c.notice), c.official);
    }
}

// The computed height and the layout are separate calculations, and a change to one has to be made
// in the other. The second notice has text and pictures together, which the table of heights
// leaves out.
TEST(ZOPNoticeCells, LayoutEndsAtTheComputedHeight) {
    const std::vector<ZOPNotice> notices = {
        notice("community", "停水通知", kOneLine, {}),
        notice("community", "", kLong, {"a", "b", "c", "d"}),
        notice("community", "标题", "", {"a"}),
    };
    // One cell of each type takes all three notices in turn, so remains of an earlier one would
    // shift the bottom edge.
    ZOPNoticePubCell pub;
    ZOPShopNextDoorCell official;
    for (const auto& n : notices) {
        pub.setNotice(n);
        EXPECT_DOUBLE_EQ(bottom(pub.spaceView()), ZOPNoticePubCell::RQCellHeightWithModel(n)) << n.txts;
        official.setNotice(n);
        EXPECT_DOUBLE_EQ(bottom(official.spaceView()), ZOPShopNextDoorCell::RQCellHeightWithModel(n))
            << n.txts;
    }
}

TEST(ZOPNoticeCells, TagNamesTheKindAndAMissingAvatarShowsThePlaceholder) {
    ZOPNoticePubCell pub;
    pub.setNotice(notice("community", "停水通知", kOneLine, {}));
    EXPECT_EQ(pub.markLabel().text(), "小区公告");
    EXPECT_EQ(pub.nameLabel().text(), "王管家");
    EXPECT_EQ(pub.headImage().image(), ui::Image::named(ZOPSeverCell::kAvatarPlaceholder));
    // The tag's background is 10 wider than its text and starts 5 after the name, so it follows
    // the length of both.
    EXPECT_DOUBLE_EQ(width(pub.markImage()), width(pub.markLabel()) + 10);
    EXPECT_DOUBLE_EQ(left(pub.markImage()), right(pub.nameLabel()) + 5);

    ZOPShopNextDoorCell official;
    official.setNotice(notice("operation", "", kOneLine, {}));
    EXPECT_EQ(official.markLabel().text(), "官方");
}

TEST(ZOPNoticeCells, AReusedCellDropsThePicturesAndMovesTheTimeUp) {
    ZOPShopNextDoorCell cell;
    cell.setNotice(notice("operation", "", kOneLine, {"a", "b"}));
    const double withPictures = top(cell.timeLabel());
    EXPECT_EQ(cell.atachmentView().imageViews().size(), 2u);
    cell.setNotice(notice("operation", "", kOneLine, {}));
    EXPECT_TRUE(cell.atachmentView().imageViews().empty());
    EXPECT_LT(top(cell.timeLabel()), withPictures);
    // With the pictures gone the time sits right below the text: 40 for the head, the text itself
    // and a gap of 12.
    EXPECT_DOUBLE_EQ(top(cell.timeLabel()), 40 + ZOPSeverCell::textHeight(kOneLine, 3) + 12);
}

}  // namespace
