/*
 * Checks and converts the text entered in the address forms. The problem functions append one
 * message per failed rule and return them joined, an empty string meaning that nothing failed;
 * showProblems presents that text. The other functions clean contact numbers and house-number
 * input, split a saved address into point and detail, and compose the house number from its
 * pieces. They keep no state between calls.
 */
#include "app/Account/ZOPExpressCheck.h"

#include <cctype>

#include "app/Account/ZOPAccountCheck.h"
#include "app/Account/ZOPExpressTexts.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/ui/text/Utf16.h"

namespace ZOPExpressCheck {

namespace {

constexpr std::size_t kFieldLimit = 5;

// The search resumes where the piece was cut out, so adjacent repeats go too. The piece must not
// be empty, as an empty one would be found forever.
std::string removingAll(std::string text, const std::string& piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
        text.erase(at, piece.size());
    }
    return text;
}

}  // namespace

std::string receiverProblems(const std::string& name, const std::string& mobile) {
    using namespace ZOPExpressTexts;
    std::string problems;
    if (name.empty()) {
        problems += kNoName;
    } else if (ui::Utf16::length(name) > kNameLimit) {
        problems += kLongName;
    }
    // Checked apart from the name, so both messages can appear together.
    if (!isMobilePhoeNumber(mobile)) problems += kBadMobile;
    return problems;
}

std::string formProblems(const std::string& name, const std::string& mobile, const std::string& community,
                         const std::string& detail) {
    using namespace ZOPExpressTexts;
    std::string problems = receiverProblems(name, mobile);
    if (community.empty()) problems += kNoCommunity;
    if (detail.empty()) problems += kNoDetail;
    if (ui::Utf16::length(detail) > kDetailLimit) problems += kLongDetail;
    return problems;
}

std::string parcelProblems(const std::string& name, const std::string& mobile,
                           const std::string& houseNumber) {
    std::string problems = receiverProblems(name, mobile);
    if (houseNumber.empty()) problems += ZOPExpressTexts::kNoDetail;
    return problems;
}

bool showProblems(const std::string& problems) {
    return ZOPAccountCheck::showProblems(problems, ZOPExpressTexts::kProblemTitle);
}

std::string cleanContactNumber(const std::string& number) {
    // Dashes go first, so a prefix broken by one is still found: "+86-123-4567" becomes
    // "+861234567" and then "1234567".
    return removingAll(removingAll(number, "-"), "+86");
}

std::string detailOf(const std::string& expressText, const std::string& pointName) {
    // A text shorter than the point's name compares unequal and gives an empty detail, so substr
    // is reached only after a full match.
    if (pointName.empty() || expressText.compare(0, pointName.size(), pointName) != 0) return {};
    return expressText.substr(pointName.size());
}

std::string houseNumberField(const std::string& text, bool allowLetters) {
    std::string kept;
    for (char ch : text) {
        // The character functions need a non-negative value, which a plain char may not hold.
        const auto c = static_cast<unsigned char>(ch);
        // With letters allowed "12-3b" gives "123B", without them "123"; input past kFieldLimit
        // kept characters is dropped.
        if (std::isdigit(c) || (allowLetters && std::isalpha(c))) kept += static_cast<char>(std::toupper(c));
        if (kept.size() == kFieldLimit) break;
    }
    return kept;
}

bool hasParts(const nlohmann::json& parts) {
    // The order matters: the first element is read only from a non-empty array, and as a string
    // only if it is one.
    return parts.is_array() && !parts.empty() &&
           !(parts[0].is_string() && parts[0].get<std::string>() == ZOPNetAPIManager::kDefaultPartKey);
}

// Stops at the first missing piece and returns its hint with no text, so a partial number never
// gets out. Part "A", building "3", an empty unit and room "501" give A, 3, 1 and 501, each
// followed by its suffix.
HouseNumber composeHouseNumber(bool withParts, const std::string& part, const std::string& building,
                               const std::string& unit, const std::string& room) {
    using namespace ZOPExpressTexts;
    std::string text;
    if (withParts) {
        if (part.empty()) return {{}, kNeedPart};
        text += part + "苑";
    }
    if (building.empty() || building == "0") return {{}, kNeedBuilding};
    text += building + kBuildingUnit;
    text += (unit.empty() ? std::string("1") : unit) + kUnitUnit;
    if (room.empty()) return {{}, kNeedRoom};
    text += room + kRoomUnit;
    return {text, {}};
}

std::int64_t unitNumber(const std::string& unit) {
    const std::int64_t value = integerValue(unit);
    // Turns 0 into 1, the same default that composeHouseNumber writes for an empty unit.
    return value == 0 ? 1 : value;
}

}  // namespace ZOPExpressCheck
