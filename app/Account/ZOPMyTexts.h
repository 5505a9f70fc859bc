/*
 * Gathers fixed strings and a few limits for several account screens, so that wording, picture
 * names, event names and screen names are changed in one place. Everything is an inline constexpr
 * constant, which lets many sources include the header and share one definition. Some strings are
 * shown to the resident, while others are keys handed to image lookup, analytics or the screen
 * registry and have to match what is known there.
 */
#pragma once

#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/ZOPTexts.h"

// The texts, pictures, events and screens of the my tab, the profile, the about page, the feedback form, the
// promotion-code screen and the messages.
namespace ZOPMyTexts {

// The my tab.
inline constexpr const char* kMyTitle = "我的Quilvane";
inline constexpr const char* kGroup = "我的邻里团";
inline constexpr const char* kShopCar = "我的购物车";
inline constexpr const char* kParcels = "我的快递";
inline constexpr const char* kAddresses = "我的收货地址";
inline constexpr const char* kPromoCode = "兑换优惠码";
inline constexpr const char* kAbout = "关于我们";
// A printf-style pattern: %zd takes a signed integer of the same width as size_t, so 3 gives
// "3单待处理". The next three patterns take their number the same way.
inline constexpr const char* kOrdersPending = "%zd单待处理";
inline constexpr const char* kCodesPending = "%zd单待消费";
inline constexpr const char* kCartPending = "%zd件待结算";
inline constexpr const char* kParcelsPending = "%zd件待签收";
inline constexpr const char* kSignInPrompt = "点击登录";
inline constexpr const char* kSignInBenefit = "享受更多优惠";
// %@ is the object placeholder of Apple's format strings, which plain printf does not know. Filled
// with "亲", the text reads "亲，您好！".
inline constexpr const char* kGreeting = "%@，您好！";
inline constexpr const char* kGreetingNoName = "亲";
inline constexpr const char* kGroupListParameter = "my_grouplist_url";
inline constexpr const char* kDefaultAvatar = "icon_defautt_avatar";
inline constexpr const char* kArrow = "icon_right_more";

// The profile.
inline constexpr const char* kProfileTitle = "账户信息";
inline constexpr const char* kProfileSection = "个人资料";
inline constexpr const char* kBindingSection = "账号绑定";
inline constexpr const char* kSecuritySection = "安全设置";
inline constexpr const char* kAvatar = "头像";
inline constexpr const char* kName = "姓名";
inline constexpr const char* kGender = "性别";
inline constexpr const char* kMobile = "手机";
inline constexpr const char* kWeChat = "微信";
inline constexpr const char* kNotBound = "未绑定";
inline constexpr const char* kPassword = "登录密码";
inline constexpr const char* kChange = "修改";
inline constexpr const char* kSwitchAccount = "切换账号";
inline constexpr const char* kAvatarUpdated = "头像更新成功";
inline constexpr const char* kNameTitle = "修改姓名";
inline constexpr const char* kNamePlaceholder = "请输入真实姓名";
inline constexpr long long kNameLimit = 16;
inline constexpr const char* kGenderTitle = "选择性别";
inline constexpr const char* kMale = "男";
inline constexpr const char* kFemale = "女";
// The codes are kept apart from the labels "男" and "女", so the wording on screen can change
// without touching the coded value.
inline constexpr const char* kMaleCode = "M";
inline constexpr const char* kFemaleCode = "F";
inline constexpr const char* kPasswordAlertTitle = "修改密码将会立即发送验证码";
inline constexpr const char* kPasswordAlertMessage = "是否立即修改密码?";
inline constexpr const char* kSignOutMessage = "确定要退出登录?";

// The about page and the feedback form.
inline constexpr const char* kFeedback = "意见反馈";
inline constexpr const char* kCooperation = "合作洽谈";
inline constexpr const char* kPraise = "给个好评";
inline constexpr const char* kVersionFormat = "Quilvane(%@)";
inline constexpr const char* kFeedbackIntro =
    "亲爱的住户，感谢您对Quilvane的支持，如果您在使用中有任何问题或建议，请告诉我们，我们会认真考虑您的建议";
inline constexpr const char* kFeedbackPlaceholder = "告诉我您的建议...";
// States the limit in words, so it must change together with kFeedbackLimit.
inline constexpr const char* kFeedbackTooLong = "意见反馈最多140个字";
inline constexpr const char* kFeedbackSent = "反馈成功";
// Unsigned, unlike kNameLimit: subtracting a larger length wraps round instead of going negative,
// so compare the two values rather than test their difference.
inline constexpr unsigned kFeedbackLimit = 140;

// The promotion code.
inline constexpr const char* kCodePlaceholder = "请输入您的优惠码";
inline constexpr const char* kRedeem = "兑换";
inline constexpr const char* kEnterCode = "请输入优惠码";
// Used twice on the promotion-code screen, as the text of the success HUD and as the heading over
// the coupons; a new wording shows in both places.
inline constexpr const char* kRedeemed = "兑换成功";
inline constexpr const char* kRedeemFailed = "兑换失败";
// Passed to ui::Image::named as a picture name, so it is a lookup key and not a text to translate.
inline constexpr const char* kRedeemedImage = "hongbao_exchange_success";
inline constexpr const char* kRedeemFailedImage = "hongbao_exchange_fail";

// The messages.
inline constexpr const char* kMessagesTitle = texts::messages;

// Analytics events.
inline constexpr const char* kEventMy = "kUMMy";
// The prefixes differ in case between events ("kUM", "KUM", "kum"). Analytics tells events apart
// by their exact string, so evening them out would split the counts.
inline constexpr const char* kEventShopCar = "KUMMyShoppingCart";
inline constexpr const char* kEventGroup = "kUMMyNeighborCoupon";
inline constexpr const char* kEventAddress = "kumMyAddress";
inline constexpr const char* kEventProfile = "kUMMyProfile";
inline constexpr const char* kEventAbout = "kUMAboutUs";
inline constexpr const char* kEventPromoCode = "kUMMyCouponCode";
// Counted once for each code redeemed without error, whereas kEventPromoCode counts the screen
// being loaded and kEventRedeemUse the taps on listed coupons.
inline constexpr const char* kEventRedeemed = "kUMRedeemSucceed";
inline constexpr const char* kEventRedeemUse = "kUMRedeemUse";
inline constexpr const char* kEventMessages = "kUMMessage";
inline constexpr const char* kEventServiceReply = "kUMCSAReply";

// Screens of other subsystems, made by class name.
inline constexpr const char* kOrdersScreen = "ZOPOrdersViewController";
// One letter apart from kOrdersScreen. This one is opened for a single order and is given an
// orderId by the messages screen.
inline constexpr const char* kOrderScreen = "ZOPOrderViewController";
inline constexpr const char* kShopCarScreen = "ZOPShopCarViewController";
// Screen names reach ZOPScreenRegistry as plain strings, so the compiler does not notice a renamed
// class; the string here has to follow by hand.
inline constexpr const char* kParcelsScreen = "ZOPPackagesViewController";
inline constexpr const char* kCoinScreen = "ZOPCoinViewController";
inline constexpr const char* kHongbaoScreen = "ZOPRedEnvelopeViewController";
inline constexpr const char* kWebScreen = "ZOPWebviewController";
// Opened with a partnerId, while kPartnersScreen on the next line is opened with no properties.
inline constexpr const char* kPartnerScreen = "ZOPPartnerViewController";
inline constexpr const char* kPartnersScreen = "ZOPPartnerTableViewController";
inline constexpr const char* kFlashSaleScreen = "ZOPFBITeamsViewController";

}  // namespace ZOPMyTexts
