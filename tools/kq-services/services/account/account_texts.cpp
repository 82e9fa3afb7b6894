/*
 * Holds the texts of the account service in two fixed tables, each entry with a key, a Chinese
 * text and an English one. AccountUiTexts turns the whole first table into a map for one language,
 * while AccountMessage looks up a single key in the second. Both leave the choice of language to
 * Entry::In, so the two tables follow the same rule. The tables are constants built at compile
 * time, so there is no state to set up, and the functions can be called in any order and from any
 * thread.
 */
#include "services/account/account_texts.h"

#include <algorithm>

namespace kq::services {
namespace {

// One row of either table. It is an aggregate filled in the order key, Chinese, English, so
// swapping two columns still compiles and shows the wrong language. Leaving out the last text also
// compiles, but gives a null pointer, from which no string can be made. Give all three in each new
// row.
struct Entry {
  const char* In(std::string_view language) const {
    // "cn" is matched as a prefix, but "tw" only as the whole name: "cn" and "cn_x" give Chinese,
    // "tw" does too, and "tw_x" gives English. The comparison is case-sensitive, so "CN" gives
    // English, as does an empty language.
    return language.starts_with("cn") || language == "tw" ? chinese : english;
  }

  // A view of a string literal, which lives as long as the program, so the key owns nothing and
  // needs no copy. Keys are compared exactly, including case.
  std::string_view key;
  const char* chinese;
  const char* english;
};

// These reach the caller all at once, through AccountUiTexts, and AccountMessage does not search
// them. A # marks the place of a number, as in "Guest time left: # min."; nothing here replaces
// it, so a text leaves with the # still in it. Keep the mark in both languages when rewording, or
// one of them loses its number.
constexpr Entry kUiTexts[] = {
    // Shared by several views
    {"LABEL_ACCOUNT", "账号", "Account"},
    {"LABEL_PASSWORD", "密码", "Password"},
    {"LABEL_OLD_PASSWORD", "原密码", "Old password"},
    {"LABEL_NEW_PASSWORD", "新密码", "New password"},
    {"LABEL_REPEAT_PASSWORD", "确认密码", "Repeat it"},
    {"LABEL_ADDRESS", "手机 / 邮箱", "Phone or e-mail"},
    {"LABEL_CODE", "验证码", "Code"},
    {"HINT_ACCOUNT", "请输入账号", "Your account name"},
    {"HINT_PASSWORD", "请输入密码", "Your password"},
    {"HINT_NEW_PASSWORD", "至少 6 个字符", "At least 6 characters"},
    {"HINT_REPEAT_PASSWORD", "请再输入一次", "The same once more"},
    {"HINT_ADDRESS", "手机号或邮箱地址", "Where we send your code"},
    {"HINT_CODE", "6 位数字", "6 digits"},
    {"BUTTON_GET_CODE", "获取验证码", "Send code"},
    {"BUTTON_CONFIRM", "确定", "Confirm"},
    {"BUTTON_BACK", "返回", "Back"},
    {"BUTTON_CANCEL", "取消", "Cancel"},
    {"SERVICE_TERMS", "服务条款", "Terms of Service"},
    {"SERVICE_PRIVACY", "隐私政策", "Privacy Policy"},

    // Logging in and registering
    {"LOGIN_VIEW_TITLE", "账号登录", "Log in"},
    {"LOGIN_VIEW_BUTTON_LOGIN", "登录", "Log in"},
    {"LOGIN_VIEW_BUTTON_GUEST", "游客登录", "Play as guest"},
    {"LOGIN_VIEW_BUTTON_REGISTER", "注册账号", "Create account"},
    {"LOGIN_VIEW_BUTTON_FORGET", "忘记密码", "Forgot password"},
    {"LOGIN_VIEW_BUTTON_MODIFY", "修改密码", "Change password"},
    {"LOGIN_VIEW_BUTTON_DEBUG", "测试账号", "Test account"},
    {"LAST_USERS_TITLE", "最近登录的账号", "Recent accounts"},
    {"AUTO_LOGIN_TIPS", "正在登录…", "Logging in..."},
    {"REGISTER_VIEW_TITLE", "注册账号", "Create an account"},
    {"REGISTER_VIEW_HINT_NAME", "字母开头，3 至 32 位", "3 to 32 letters or digits"},
    {"REGISTER_VIEW_AGREE", "我已阅读并同意", "I accept the"},
    {"REGISTER_VIEW_BUTTON_CONFIRM", "注册并登录", "Create account"},
    {"REGISTER_VIEW_BUTTON_RETURN", "返回登录", "Back to login"},
    {"REGISTER_VIEW_BUTTON_TO_VERIFY", "手机 / 邮箱注册", "Use phone or e-mail"},
    {"REGISTER_VIEW_BUTTON_TO_PLAIN", "用户名注册", "Use an account name"},
    {"LOGIN_SERVICE_CHECK_TIPS", "请先同意服务条款和隐私政策",
     "Please accept the terms and the privacy policy first"},

    // Binding, passwords and deletion
    {"BIND_VIEW_TITLE", "绑定账号", "Link your account"},
    {"BIND_VIEW_TIPS", "绑定手机或邮箱后可以找回密码", "A linked address lets you recover your account"},
    {"BIND_VIEW_BUTTON_CONFIRM", "绑定", "Link"},
    {"BIND_VIEW_BUTTON_LATER", "暂不绑定", "Not now"},
    {"TO_BIND_TIPS", "账号尚未绑定，点击这里绑定", "Your account is not linked yet. Tap here to link it."},
    {"BIND_OK_TIPS", "绑定成功", "Your account is linked"},
    {"BIND_FAIL_NOREPEAT", "该账号无需再次绑定", "This account needs no linking"},
    {"FORGET_VIEW_TITLE", "找回密码", "Reset your password"},
    {"MODIFY_VIEW_TITLE", "修改密码", "Change your password"},
    {"DELETE_VIEW_TITLE", "注销账号", "Delete your account"},
    {"DELETE_VIEW_BUTTON_CONFIRM", "确认注销", "Delete"},
    {"DELETE_USER_FAIL_NOTBIND", "请先绑定手机或邮箱", "Link a phone number or e-mail address first"},
    {"DELETE_USER_SUCCESS", "账号已申请注销", "Your account is marked for deletion"},
    {"DELETE_USER_RESTORE_TIPS", "该账号正在注销中，是否恢复？",
     "This account is marked for deletion. Restore it?"},
    {"DELETE_USER_RESTORE_OK_TIPS", "账号已恢复", "Your account has been restored"},

    // Real names
    {"REALNAME_VIEW_TITLE", "实名认证", "Verify your identity"},
    {"REALNAME_VIEW_TIPS", "根据相关规定，游戏前需要完成实名认证",
     "You need to verify your identity before you play"},
    {"REALNAME_VIEW_LABEL_NAME", "姓名", "Full name"},
    {"REALNAME_VIEW_HINT_NAME", "请输入真实姓名", "As on your ID card"},
    {"REALNAME_VIEW_LABEL_ID", "身份证号", "ID number"},
    {"REALNAME_VIEW_HINT_ID", "18 位身份证号码", "18 characters"},
    {"REALNAME_GUEST_TITLE", "游客模式", "Guest mode"},
    {"REALNAME_GUEST_BUTTON_VERIFY", "去认证", "Verify now"},
    {"REALNAME_GUEST_BUTTON_LATER", "继续游戏", "Keep playing"},
    {"REALNAME_GUEST_REMAINTIME_TIPS", "游客体验时间还剩 # 分钟，认证后可继续游戏",
     "Guest time left: # min. Verify your identity to play on."},

    // Bug reports
    {"BUG_REPORT_VIEW_TITLE", "问题反馈", "Report a problem"},
    {"BUG_REPORT_VIEW_LABEL_TYPE", "问题类型", "Topic"},
    {"BUG_REPORT_VIEW_HINT", "请描述您遇到的问题", "Tell us what happened"},
    {"BUG_REPORT_VIEW_Q1", "账号问题", "Account"},
    {"BUG_REPORT_VIEW_Q2", "充值问题", "Payment"},
    {"BUG_REPORT_VIEW_Q3", "游戏故障", "Something is broken"},
    {"BUG_REPORT_VIEW_Q4", "意见建议", "Suggestion"},
    {"BUG_REPORT_VIEW_Q5", "其他", "Something else"},
    {"BUG_REPORT_VIEW_BUTTON_SUBMIT", "提交", "Send"},
    {"BUG_REPORT_VIEW_BUTTON_SUBMIT_SUCCESS", "感谢您的反馈", "Thank you for your report"},
    {"BUG_REPORT_VIEW_SUBMIT_EMPTY", "请填写问题描述", "Please describe the problem"},
    {"BUG_REPORT_VIEW_SUBMIT_TOOSHORT", "描述不能少于 # 个字", "Please write at least # characters"},
    {"BUG_REPORT_VIEW_SUBMIT_REPEAT", "请勿重复提交", "You have sent this report already"},

    // The user centre
    {"FLOAT_WINDOW_TITLE", "用户中心", "Your account"},
    {"FLOAT_WINDOW_TIPS_USER", "账号：", "Account: "},
    {"FLOAT_WINDOW_TIPS_BINDPHONE", "手机：", "Phone: "},
    {"FLOAT_WINDOW_TIPS_BINDEMAIL", "邮箱：", "E-mail: "},
    {"FLOAT_WINDOW_BUTTON_LOGOUT", "切换账号", "Log out"},
    {"FLOAT_WINDOW_BUTTON_BIND", "绑定账号", "Link account"},
    {"FLOAT_WINDOW_BUTTON_REPORT", "问题反馈", "Report a problem"},
    {"FLOAT_WINDOW_BUTTON_DELETEUSER", "注销账号", "Delete account"},
    {"FLOAT_WINDOW_BUTTON_RESTOREDELETE", "恢复账号", "Restore account"},
    {"FLOAT_WINDOW_OTHER_GAMES", "更多游戏", "More games"},
};

// These are found one at a time by AccountMessage and are not part of the map from AccountUiTexts,
// so a text needed on both sides needs a row in both tables. CODE_TOO_SOON has a # for the
// seconds, which is returned as it stands. Some texts repeat limits in words, such as 3 to 32
// characters for a name, and have to be changed by hand along with the check they describe.
constexpr Entry kMessages[] = {
    {"BAD_REQUEST", "请求格式错误", "The request is malformed"},
    {"NO_SUCH_ACCOUNT", "账号不存在", "There is no such account"},
    {"WRONG_PASSWORD", "账号或密码错误", "Wrong account name or password"},
    {"NOT_LOGGED_IN", "请先在本设备登录该账号", "Log in to this account on this device first"},
    {"BAD_NAME", "账号须以字母开头，由 3 至 32 位字母、数字或下划线组成",
     "A name is 3 to 32 letters, digits or underscores, a letter first"},
    {"NAME_TAKEN", "该账号已被注册", "That name is taken"},
    {"BAD_NEW_PASSWORD", "密码须为 6 至 64 个字符", "A password has 6 to 64 characters"},
    {"PASSWORDS_DIFFER", "两次密码输入不一致", "The two new passwords differ"},
    {"PASSWORD_CHANGED", "密码已修改", "Your password has been changed"},
    {"BAD_ADDRESS", "请输入正确的手机号或邮箱", "That is no phone number or e-mail address"},
    {"ADDRESS_TAKEN", "该手机号或邮箱已被使用", "That address belongs to another account"},
    {"NOT_BOUND", "该账号未绑定此手机或邮箱", "No such address is linked to this account"},
    {"ALREADY_BOUND", "该账号已绑定", "This account is linked already"},
    {"CODE_SENT", "验证码已发送", "Your code is on its way"},
    {"CODE_TOO_SOON", "请在 # 秒后重试", "Try again in # seconds"},
    {"WRONG_CODE", "验证码错误或已过期", "The code is wrong or has expired"},
    {"NOT_DELETING", "该账号未申请注销", "This account is not marked for deletion"},
    {"BAD_REAL_NAME", "请输入姓名", "Please give your name"},
    {"BAD_ID_NUMBER", "身份证号码有误", "That ID number is not valid"},
    {"ALREADY_VERIFIED", "该账号已完成实名认证", "This account is verified already"},
};

}  // namespace

// Builds a new map on each call, so the caller may change its copy without touching the table.
// There is no failure for an unknown language: it gets the English texts.
ValueMap AccountUiTexts(std::string_view language) {
  ValueMap texts;
  // Every row is copied under its own key, and only the text for the chosen language goes in. With
  // "tw", LABEL_CODE becomes "验证码"; with "en", it becomes "Code".
  for (const Entry& entry : kUiTexts) texts[entry.key] = entry.In(language);
  return texts;
}

// Returns a string of its own rather than a pointer into the table, so the caller can edit it, for
// example to put a number in place of a #.
std::string AccountMessage(std::string_view key, std::string_view language) {
  // A linear search is enough for a table this short, and it lets the rows stand in any order. If
  // a key were there twice, the first row would win.
  const Entry* found = std::find_if(std::begin(kMessages), std::end(kMessages),
                                    [&](const Entry& entry) { return entry.key == key; });
  // A key that is not in the table leaves the search at its end, where there is no entry to read.
  // The check therefore has to come before the next line. A key from kUiTexts, such as
  // LOGIN_VIEW_TITLE, fails it as well.
  VEXA_ASSERT(found != std::end(kMessages));
  return found->In(language);
}

}  // namespace kq::services
