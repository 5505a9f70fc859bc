/*
 * Checks how a typed phone number becomes a tel address and how the call is offered. The table
 * test looks at the conversion alone; the sheet tests press buttons in the action sheet and read
 * from the shared application which addresses were opened.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPTexts.h"
#include "app/Shared/ZOPDialLink.h"
#include "platform/core/Application.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

TEST(ZOPDialLink, KeepsOnlyDialCharactersEscaped) {
    struct Case {
        std::string number;
        std::optional<std::string> url;
    };
    // Unwanted characters are dropped one by one and the text is not cut at the first of them:
    // "tel:110?x=1&y=2" keeps 110, 1 and 2 and becomes 11012. A hash is escaped as %23 because a
    // bare one would start a URL fragment. When nothing is left there is no address.
    const std::vector<Case> cases = {
        {"13900000001", "tel:13900000001"},
        {"0571-88000000", "tel:057188000000"},
        {"+86 139 0000 0001", "tel:+8613900000001"},
        {"*21#,1", "tel:*21%23,1"},
        {"10086;rm -rf /", "tel:10086"},
        {"tel:110?x=1&y=2", "tel:11012"},
        {"", std::nullopt},
        {"管家不在", std::nullopt},
        {"--;&|", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ZOPDialLink::urlForNumber(c.number), c.url);
    }
}

class ZOPDialLinkSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        core::Application::shared().resetForTesting();
        // Accepts tel addresses in place of a real dialler.
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
    }
    void TearDown() override { core::Application::shared().resetForTesting(); }
    qvtest::ScreenStage stage;
};

TEST_F(ZOPDialLinkSheet, OffersTheNumberAndCallsItThroughTheApplication) {
    ASSERT_TRUE(ZOPDialLink::offerCall("0571-88000000"));
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(sheets[0]->title().empty());
    // Showing the sheet must not dial; only pressing the number does.
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
    ASSERT_TRUE(sheets[0]->pressButton("0571-88000000"));
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"tel:057188000000"});
}

TEST_F(ZOPDialLinkSheet, CancelCallsNobodyAndANumberWithoutDigitsShowsNoSheet) {
    ASSERT_TRUE(ZOPDialLink::offerCall("13900000001"));
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_TRUE(sheets[0]->pressButton(texts::cancel));
    // Lets the cancelled sheet go away, so that the later check for no sheets concerns only the
    // second offer.
    stage.settle();
    EXPECT_FALSE(ZOPDialLink::offerCall("暂无"));
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
}

}  // namespace
