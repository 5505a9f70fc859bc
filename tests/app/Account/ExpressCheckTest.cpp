// The rules of the delivery-address forms and the house-number editor.
#include <gtest/gtest.h>

#include <string>

#include "app/Account/ZOPExpressCheck.h"

namespace {

using namespace ZOPExpressCheck;

TEST(ExpressCheck, FormLinesComeInOrderAndCountCharacters) {
    const std::string detail140(140, 'a');
    struct Case {
        std::string name, mobile, community, detail, lines;
    } cases[] = {
        {"王小明五", "13812345678", "翠苑一区", "3栋", ""},
        {"欧阳小明五", "13812345678", "翠苑一区", detail140, ""},  // 5 characters, 140 detail characters
        {"欧阳小明五六", "13812345678", "翠苑一区", "3栋", "收货人姓名不能超过5个字\n"},
        {"王", "13812345678", "翠苑一区", detail140 + "b", "详细地址最多140个字\n"},
        {"", "1381234", "", "", "收货人姓名不能为空\n手机号码格式不正确\n小区不能为空\n详细地址不能为空\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formProblems(c.name, c.mobile, c.community, c.detail), c.lines)
            << c.name << "/" << c.detail;
    }
    EXPECT_EQ(parcelProblems("", "13812345678", ""), "收货人姓名不能为空\n详细地址不能为空\n");
    EXPECT_EQ(parcelProblems("王五", "1381234567x", "3栋1单元101室"), "手机号码格式不正确\n");
}

TEST(ExpressCheck, ContactNumbersLoseHyphensAndTheCountryCodeButKeepSpaces) {
    EXPECT_EQ(cleanContactNumber("+86 138-1234-5678"), " 13812345678");
    EXPECT_EQ(cleanContactNumber("+86138-1234-5678"), "13812345678");
    EXPECT_EQ(cleanContactNumber("138 1234 5678"), "138 1234 5678");
    // "+86" is removed after the hyphens, so one split by a hyphen goes too.
    EXPECT_EQ(cleanContactNumber("+8-613812345678"), "13812345678");
}

TEST(ExpressCheck, OnlyALeadingPointNameIsStrippedFromTheDetail) {
    EXPECT_EQ(detailOf("翠苑一区东区3栋2单元301室", "翠苑一区"), "东区3栋2单元301室");
    // The name inside the text is not the start of it: the detail stays empty rather than losing a piece.
    EXPECT_EQ(detailOf("杭州翠苑一区3栋", "翠苑一区"), "");
    EXPECT_EQ(detailOf("翠苑一区", ""), "");
}

TEST(ExpressCheck, HouseNumberFieldsKeepFiveCleanCharacters) {
    struct Case {
        std::string typed;
        bool letters;
        std::string kept;
    } cases[] = {
        {"b12", true, "B12"}, {"12-3456", false, "12345"}, {"a1b2c3d4", true, "A1B2C"},
        {"3栋", true, "3"},   {"A3", false, "3"},          {"", true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(houseNumberField(c.typed, c.letters), c.kept) << c.typed;
}

TEST(ExpressCheck, HouseNumbersComposeOrNameTheFirstMissingPiece) {
    struct Case {
        bool parts;
        std::string part, building, unit, room, text, problem;
    } cases[] = {
        {false, "", "3", "", "101", "3栋1单元101室", ""},
        {true, "A", "12", "2", "1201", "A苑12栋2单元1201室", ""},
        {false, "", "3", "0", "101", "3栋0单元101室", ""},
        {false, "", "00", "", "0", "00栋1单元0室", ""},
        {true, "", "", "", "", "", "请填写所在苑"},
        {false, "", "0", "", "101", "", "请填写所在栋"},
        {false, "", "", "1", "101", "", "请填写所在栋"},
        {false, "", "3", "1", "", "", "请填写所在房间"},
    };
    for (const auto& c : cases) {
        const auto composed = composeHouseNumber(c.parts, c.part, c.building, c.unit, c.room);
        EXPECT_EQ(composed.text, c.text) << c.building << "/" << c.room;
        EXPECT_EQ(composed.problem, c.problem) << c.building << "/" << c.room;
    }
    EXPECT_EQ(unitNumber("0"), 1);
    EXPECT_EQ(unitNumber(""), 1);
    EXPECT_EQ(unitNumber("3"), 3);
}

TEST(ExpressCheck, APartListWithoutNamesMeansNoParts) {
    EXPECT_FALSE(hasParts(nlohmann::json::array()));
    EXPECT_FALSE(hasParts(nlohmann::json::array({"zop_default_part_key"})));
    EXPECT_FALSE(hasParts(nullptr));
    EXPECT_TRUE(hasParts(nlohmann::json::array({"东区", "西区"})));
}

}  // namespace
