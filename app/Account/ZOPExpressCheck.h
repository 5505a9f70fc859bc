#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The rules of the delivery-address forms and the house-number editor: what a form's entries must be, how a
// house number is typed and composed, how a number from the address book is cleaned, and which part of a
// stored address text is its detail.
namespace ZOPExpressCheck {

// The receiver's problems, one line each ending in a line break: an empty name, a name of 6 or more
// characters, a number that is not a mobile number. Lengths count UTF-16 units.
std::string receiverProblems(const std::string& name, const std::string& mobile);
// The address form's problems: the receiver's, then an empty point name, an empty detail and a detail longer
// than 140 characters.
std::string formProblems(const std::string& name, const std::string& mobile, const std::string& community,
                         const std::string& detail);
// The parcel form's problems: the receiver's, then a missing house number.
std::string parcelProblems(const std::string& name, const std::string& mobile,
                           const std::string& houseNumber);
// Shows the problems in the alert "地址信息有误"; false when there are none.
bool showProblems(const std::string& problems);

// A number picked from the address book without its "-" and then its "+86"; spaces stay.
std::string cleanContactNumber(const std::string& number);
// The detail of a stored address text: the text after the point's name when the text starts with it,
// otherwise nothing.
std::string detailOf(const std::string& expressText, const std::string& pointName);

// A house-number field after an edit: only 0-9 (and A-Z, a-z when letters are allowed), at most the first
// 5 characters, upper-cased.
std::string houseNumberField(const std::string& text, bool allowLetters);
// Whether the community's part list (the server's answer) names parts: a non-empty list whose first entry
// is not the no-part key.
bool hasParts(const nlohmann::json& parts);
// A composed house number, or the problem that stopped it.
struct HouseNumber {
    std::string text;
    std::string problem;
};
// Checks and composes in this order: the part when the community has parts ("%@苑"), the building, neither
// empty nor exactly "0" ("%@栋"), the unit ("%@单元", "1单元" when empty), the room ("%@室").
HouseNumber composeHouseNumber(bool withParts, const std::string& part, const std::string& building,
                               const std::string& unit, const std::string& room);
// The unit number handed back: the field's integer value, 1 when that is 0.
std::int64_t unitNumber(const std::string& unit);

}  // namespace ZOPExpressCheck
