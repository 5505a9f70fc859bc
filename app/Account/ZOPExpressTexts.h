/*
 * Keeps the wording, picture names and length limits in one place, so that the address screens and
 * their checks share them. The constants are inline, so each has a single definition however many
 * sources include the header. The lines of the form check end in a line break because several may
 * be joined into one message, while the house-number editor's own messages have none.
 */
#pragma once

#include "app/Account/ZOPAccountTexts.h"

// The texts, pictures and limits of the delivery-address screens.
namespace ZOPExpressTexts {

// Titles.
inline constexpr const char* kListTitle = "常用收货地址";
inline constexpr const char* kEditTitle = "修改收货地址";
inline constexpr const char* kHouseNumberTitle = "详细户号";

// The list.
inline constexpr const char* kOutOfRange = "超出范围";
// What a screen reader is told once an address is deleted, before the address.
inline constexpr const char* kDeleted = "已删除";

// The address form.
inline constexpr const char* kReceiver = "收货人";
inline constexpr const char* kReceiverPlaceholder = "请输入收货人姓名";
inline constexpr const char* kMobile = "联系电话";
inline constexpr const char* kMobilePlaceholder = "请输入收货人手机号";
// The button beside the number that picks one from the address book.
inline constexpr const char* kContactsLabel = "通讯录";
inline constexpr const char* kAddress = "收货地址";
inline constexpr const char* kDetailPlaceholder = "详细收货地址";
inline constexpr const char* kCommunityDetailPlaceholder = "楼 栋 单元";
inline constexpr const char* kPlaceDetailPlaceholder = "请输入详细的地址信息";
inline constexpr const char* kLabel = "标签";
inline constexpr const char* kSave = "保存";
inline constexpr const char* kChooseCommunity = "请选择小区";
inline constexpr const char* kBadContactNumber = "请选择正确的手机号码";
inline constexpr const char* kLeaveTitle = "您有尚未保存的地址信息";
// The question is whether to go on editing, so kKeepEditing is the answer that stays and
// kQuitEditing the one that drops the entries.
inline constexpr const char* kLeaveMessage = "此时返回将导致您已填写的信息丢失，是否继续编辑";
inline constexpr const char* kKeepEditing = "继续编辑";
inline constexpr const char* kQuitEditing = "退出编辑";

// The parcel form.
inline constexpr const char* kParcelReceiverPlaceholder = "收货人";
inline constexpr const char* kParcelMobilePlaceholder = "联系电话";
inline constexpr const char* kCommunity = "小区";
inline constexpr const char* kWarning = "请填写真实有效的户号和地址，否则我们可能将配送失败。";

// The house-number editor.
inline constexpr const char* kPartUnit = "苑/区";
inline constexpr const char* kBuildingUnit = "栋";
inline constexpr const char* kUnitUnit = "单元";
inline constexpr const char* kRoomUnit = "室";
inline constexpr const char* kBuildingPlaceholder = "例如3栋或A栋";
// Promises that an empty unit counts as 1; it has to agree with
// ZOPExpressCheck::composeHouseNumber, which is declared to use "1单元" then.
inline constexpr const char* kUnitPlaceholder = "例如3单元(没有可不填,默认为1)";
inline constexpr const char* kRoomPlaceholder = "例如101";
inline constexpr const char* kPartsLoading = "正在加载...";
inline constexpr const char* kNeedPart = "请填写所在苑";
inline constexpr const char* kNeedBuilding = "请填写所在栋";
inline constexpr const char* kNeedRoom = "请填写所在房间";

// The form check's alert and its lines.
inline constexpr const char* kProblemTitle = "地址信息有误";
inline constexpr const char* kNoName = "收货人姓名不能为空\n";
inline constexpr const char* kLongName = "收货人姓名不能超过5个字\n";
// An alias of the account screens' line, so a change of wording there shows up here too.
inline constexpr const char* kBadMobile = ZOPAccountTexts::kBadMobileLine;
inline constexpr const char* kNoCommunity = "小区不能为空\n";
inline constexpr const char* kNoDetail = "详细地址不能为空\n";
// The 140 is written out in the text and does not follow kDetailLimit; change both together. The
// same holds for the 5 in kLongName and kNameLimit.
inline constexpr const char* kLongDetail = "详细地址最多140个字\n";
// The longest name still accepted: 5 characters pass, 6 are a problem.
inline constexpr unsigned kNameLimit = 5;
inline constexpr unsigned kDetailLimit = 140;

// Pictures.
inline constexpr const char* kArrowImage = "icon_right_more";
inline constexpr const char* kSelectedImage = "order_selected";
inline constexpr const char* kOutOfRangeImage = "express_warning";
inline constexpr const char* kWarningImage = "warning";

}  // namespace ZOPExpressTexts
