#pragma once

// The texts, server values and analytics events of the sign-in, registration and password screens.
namespace ZOPAccountTexts {

// Titles.
inline constexpr const char* kLoginTitle = "登录";
inline constexpr const char* kRegistTitle = "注册";
inline constexpr const char* kResetTitle = "重置密码";
inline constexpr const char* kVerifyPhoneTitle = "验证手机号";
inline constexpr const char* kSetPasswordTitle = "设置密码";

// Fields and buttons.
inline constexpr const char* kMobilePlaceholder = "手机号码";
inline constexpr const char* kPasswordPlaceholder = "密码";
inline constexpr const char* kCodePlaceholder = "验证码";
inline constexpr const char* kLoginButton = "登录";
inline constexpr const char* kForgetPassword = "忘记密码";
inline constexpr const char* kCodeLogin = "短信验证码登录";
inline constexpr const char* kStroll = "随便逛逛>";
inline constexpr const char* kCodeButton = "验证";
inline constexpr const char* kCodeButtonStart = "60s";
inline constexpr const char* kCodeButtonAgain = "重发";
inline constexpr const char* kContractLead = "点击提交，即表示您同意";
inline constexpr const char* kContractLink = "《用户服务协议》";
inline constexpr const char* kCodeSentTo = "验证码已发送到手机";

// The form check's alert.
inline constexpr const char* kBadMobileLine = "手机号码格式不正确\n";
inline constexpr const char* kShortPasswordLine = "密码不能少于6位\n";
inline constexpr int kPasswordMinimum = 6;

// The code request.
inline constexpr const char* kEnterMobile = "请输入手机号码";
inline constexpr const char* kEnterValidMobile = "请输入正确的手机号码";
inline constexpr const char* kFetchingCode = "获取中...";
inline constexpr const char* kCodeSent = "验证码已经通过短信发送到您手机";
inline constexpr int kCodeSeconds = 60;

// Progress and results.
inline constexpr const char* kLoggingIn = "正在登录...";
inline constexpr const char* kRegistering = "注册中...";
inline constexpr const char* kSettingPassword = "正在设置...";
inline constexpr const char* kRegistered = "注册成功";
inline constexpr const char* kPasswordReset = "重置密码成功,请登录";

// The password login's answer for a number that was never verified.
inline constexpr const char* kUnverifiedTitle = "您的手机号尚未通过验证";
inline constexpr const char* kUnverifiedMessage = "是否立即验证该手机号?";
inline constexpr long long kUnverifiedCode = 207;

// SMS types.
inline constexpr const char* kSmsLogin = "login";
inline constexpr const char* kSmsRegist = "reg";
inline constexpr const char* kSmsResetPassword = "rstpw";

// Analytics events.
inline constexpr const char* kEventLoginByPassword = "kUMLoginByPsw";
inline constexpr const char* kEventLoginBySms = "kUMLoginBySMS";
inline constexpr const char* kEventForgetPassword = "kUMForgetPassword";
inline constexpr const char* kEventClickSmsLogin = "kUMClickSMSLogin";

// Images.
inline constexpr const char* kUnsecureImage = "icon_unsecure";
inline constexpr const char* kSecureImage = "icon_secure";
inline constexpr const char* kCloseImage = "icon_right_back";
// What a screen reader reads for the picture beside a password that shows it (selected while shown).
inline constexpr const char* kShowPassword = "显示密码";

// The local page of the service contract, and the screen that shows it.
inline constexpr const char* kServiceContractResource = "servicecontract.html";
inline constexpr const char* kWebScreen = "ZOPWebviewController";

// How the resident got in: an existing account, or a new one.
inline constexpr long long kSignedIn = 1;
inline constexpr long long kRegisteredAccount = 2;

}  // namespace ZOPAccountTexts
