/*
 * Compares the cart bar's text, run by run with font sizes, for different shops, cart contents and
 * residents. The helpers build a cart entry and a shop, let ZOPCartBarText::make write the text,
 * and flatten the result into TextRun values that can be compared with a literal list. Font sizes
 * depend on the screen width, so a test sets the screen size before it makes a text.
 */
#include "app/Goods/ZOPCartBarText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPUser.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"

namespace {

struct TextRun {
    std::string text;
    double size;
};

// The runs of a text with their font sizes; a plain text is one run of size 0.
std::vector<TextRun> runsOf(const ZOPCartBarText& text) {
    if (text.plain) return {{*text.plain, 0}};
    std::vector<TextRun> runs;
    for (const auto& run : text.attributed->runs()) {
        const auto& whole = text.attributed->string();
        // Runs count UTF-16 units; every text here is in the Basic Multilingual Plane.
        std::u16string units;
        // Notes the byte at which each character starts, so that a run's UTF-16 location can index
        // into the UTF-8 string. "差¥" gives 0 and 3, as 差 takes three bytes.
        for (std::size_t i = 0; i < whole.size();) {
            const unsigned char c = static_cast<unsigned char>(whole[i]);
            // The first byte tells the length: 0xC2, which begins ¥, gives 2, and 0xE5, which
            // begins 差, gives 3.
            const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            // The string serves as a list of byte offsets, not as text; an offset has to fit in 16
            // bits.
            units.push_back(static_cast<char16_t>(i));
            i += static_cast<std::size_t>(n);
        }
        const std::size_t from = units[run.range.location];
        // A run that reaches the end has no next character to look up, so it stops at the string's
        // size.
        const std::size_t to = run.range.location + run.range.length < units.size()
                                   ? units[run.range.location + run.range.length]
                                   : whole.size();
        runs.push_back(
            {whole.substr(from, to - from), run.attributes.font ? run.attributes.font->pointSize() : 0});
    }
    return runs;
}

bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.size == b.size;
}

// GoogleTest finds this by argument-dependent lookup and prints runs readably when a comparison
// fails.
void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{" << run.text << ", " << run.size << "}";
}

class CartBarTextTest : public ::testing::Test {
  protected:
    // The size is set through a static call and would otherwise stay in force for later tests.
    void TearDown() override { ui::Screen::setSizeForTesting(std::nullopt); }
    // An entry of the shop holding `units` items of 10.00.
    static std::shared_ptr<ZOPShopCarPartner> entry(const std::shared_ptr<ZOPPartner>& shop, int units) {
        auto result = std::make_shared<ZOPShopCarPartner>(shop);
        // With 0 units the entry has no line at all, which is how an empty cart is tested.
        if (units > 0) {
            auto line = std::make_shared<ZOPShopCarTeam>(goodstest::team({{"team_price", "10.00"}}));
            line->setQuantity(units);
            result->shopCarTeams()[101] = line;
        }
        return result;
    }
    static std::shared_ptr<ZOPPartner> shop(const std::string& end, std::int64_t vuz = 0) {
        // A flash-sale shop gets id 1 and any other shop id 7, so the two kinds differ in more
        // than vuz.
        auto partner = goodstest::shop(vuz != 0 ? 1 : 7);
        partner->vuz = vuz;
        partner->rawDelivery_end_money = end;
        return partner;
    }
    static std::vector<TextRun> text(const std::shared_ptr<ZOPPartner>& partner, int units,
                                     const std::optional<ZOPUser>& user = std::nullopt) {
        return runsOf(
            ZOPCartBarText::make(*entry(partner, units), *partner, user, ZOPCartBarText::itemPageStyle()));
    }

    goodstest::GoodsState state;
};

TEST_F(CartBarTextTest, TheShopsFiguresAgainstWhatTheCartHolds) {
    ui::Screen::setSizeForTesting(ui::Size(375, 667));
    // The empty cart is the full ¥20.00 short of the smallest order; the second line gives the
    // delivery fee.
    EXPECT_EQ(
        text(shop("50"), 0),
        (std::vector<TextRun>{{"差", 14}, {"¥20.00", 16}, {"起送", 14}, {"\n配送费", 11}, {"¥5.00", 12}}));
    // Three units make 30.00, past the smallest order, so the gap is now the one to free delivery:
    // 50 - 30 = 20.
    EXPECT_EQ(text(shop("50"), 3),
              (std::vector<TextRun>{
                  {"差", 14}, {"¥20.00", 16}, {"免配送费", 14}, {"\n配送费", 11}, {"¥5.00", 12}}));
    // Six units make 60.00, above 50, and the text turns plain, hence the size 0.
    EXPECT_EQ(text(shop("50"), 6), (std::vector<TextRun>{{"免配送费", 0}}));
    // With a threshold of 100000 no gap is mentioned, only the fee.
    EXPECT_EQ(text(shop("100000"), 3), (std::vector<TextRun>{{"配送费", 14}, {"¥5.00", 16}}));
    // A threshold of 0 makes delivery free from the start, yet the smallest order still applies.
    EXPECT_EQ(text(shop("0"), 0),
              (std::vector<TextRun>{{"差", 14}, {"¥20.00", 16}, {"起送", 14}, {"\n免配送费", 11}}));
    // Cent-exact amounts: 50 - 30.10 is 19.90, not a cent off.
    auto odd = shop("50.00");
    auto entryOf = std::make_shared<ZOPShopCarPartner>(odd);
    auto line = std::make_shared<ZOPShopCarTeam>(goodstest::team({{"team_price", "30.10"}}));
    line->setQuantity(1);
    entryOf->shopCarTeams()[101] = line;
    // Run 0 is 差, so the amount is run 1.
    EXPECT_EQ(
        runsOf(ZOPCartBarText::make(*entryOf, *odd, std::nullopt, ZOPCartBarText::itemPageStyle()))[1].text,
        "¥19.90");
}

TEST_F(CartBarTextTest, TheFlashSaleShopFreesANewResidentsDelivery) {
    // On this narrower screen the first line shrinks from 14 and 16 to 12 and 14, while the second
    // keeps 11 and 12.
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    ZOPUser newcomer;
    newcomer.has_pay = 0;
    ZOPUser regular;
    regular.has_pay = 1;
    const auto vuz = shop("50", 1);
    // 30.00 is below the shop's 50, so only being new frees the delivery here.
    EXPECT_EQ(text(vuz, 3, newcomer), (std::vector<TextRun>{{"新用户免配送费", 0}}));
    EXPECT_EQ(text(vuz, 0, newcomer),
              (std::vector<TextRun>{{"差", 12}, {"¥20.00", 14}, {"起送", 12}, {"\n新用户免配送费", 11}}));
    // Without a user nobody counts as new, and the ordinary gap of 50 - 30 is shown.
    EXPECT_EQ(text(vuz, 3),
              (std::vector<TextRun>{
                  {"差", 12}, {"¥20.00", 14}, {"免配送费", 12}, {"\n配送费", 11}, {"¥5.00", 12}}));
    EXPECT_EQ(text(vuz, 3, regular), text(vuz, 3));
    // Another shop's new resident pays as everybody.
    EXPECT_EQ(text(shop("50"), 3, newcomer), text(shop("50"), 3));
    // The shop page's form leaves the new-resident rows out.
    auto style = ZOPCartBarText::itemPageStyle();
    style.newUserRows = false;
    EXPECT_EQ(runsOf(ZOPCartBarText::make(*entry(vuz, 3), *vuz, newcomer, style)), text(vuz, 3));
}

}  // namespace
