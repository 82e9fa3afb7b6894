using System;
using System.Collections.Generic;

/// Logs the player in through the account SDK, and offers the user centre.
static class Account {
  /// `onLogin` gets the account's name: now, and after each new login from the user centre.
  public static void LogIn(string language, Action<string> onLogin, Action onLogout) {
    KQSDK.Init("kq-sample", language);
    KQSDK.Logon(false, (code, why, name) => {
      if (code != 0) {
        AlertManager.ShowModalWithOnlyOk(why, () => LogIn(language, onLogin, onLogout));
        return;
      }
      LearnWhetherToBind(KQSDK.lastLoginRst);
      LimitPlayTime(KQSDK.lastLoginRst);
      KQSDK.ShowFloatIcon();
      onLogin(name);
    }, () => {
      KQSDK.HideFloatIcon();
      onLogout();
    });
  }

  /// A login's record does not say, and the user centre binds only an account that needs it.
  static void LearnWhetherToBind(LoginResultData login) {
    var request = new Dictionary<string, object> {{"appId", KQSDK.appId}, {"username", login.username}};
    KQSDKHelper.Request(KQSDK.kqsdkUrl, "kqsdk.logic_realname.checkNeed", request, (failure, data) => {
      if (!string.IsNullOrEmpty(failure)) return;
      var answer = (Dictionary<string, object>)data;
      login.isGuest = (bool)answer["isGuest"];
      login.needBind = (bool)answer["needBind"];
    });
  }

  static void LimitPlayTime(LoginResultData login) {
    if (login.isRealnamePattern && login.realNameAge < 18) KQSDKLoginOnlineChecker.inst.StartCheckNonage(login.username);
  }
}
