using System;
using System.Collections.Generic;

/// Logs the player in through the account SDK. A new device starts as a guest without being asked anything;
/// the user centre links that account, or leads to the login view for another.
public static class Account {
  static Action _onFirstLogin;
  static bool _viewWasOpen;

  public static void LogIn(Action then) {
    _onFirstLogin = then;
    KQSDK.Init("kq-sample", "en");
    Ask("login.getLastLoginUser", null, last => {
      if ((string)last["usernameAutoLogin"] != "") Logon();
      else Ask("login.ajaxLoginGuest", null, guest => Logon(), Retry);
    }, Retry);
  }

  /// The SDK does not tell when the player closes its view, and the game cannot begin without an account.
  public static void Update() {
    bool closed = _viewWasOpen && !KQSDKUIHelper.IsBusy;
    _viewWasOpen = KQSDKUIHelper.IsBusy;
    if (closed && _onFirstLogin != null) Retry("Please log in to play.");
  }

  static void Logon() {
    KQSDK.Logon(false, (code, why, name) => {
      _viewWasOpen = false;
      if (code == 0) Enter(KQSDK.lastLoginRst);
      else Retry(why);
    }, () => Console.WriteLine("sample: logged out"));
  }

  static void Retry(string why) => AlertManager.ShowModalWithOnlyOk(why, () => LogIn(_onFirstLogin));

  static void Enter(LoginResultData login) {
    Console.WriteLine("sample: logged in as " + login.username);
    // A login's record does not say, and the user centre links only an account that needs it.
    Ask("realname.checkNeed", login.username, answer => {
      login.isGuest = (bool)answer["isGuest"];
      login.needBind = (bool)answer["needBind"];
    }, AlertManager.ShowMini);
    if (login.isRealnamePattern && login.realNameAge < 18) KQSDKLoginOnlineChecker.inst.StartCheckNonage(login.username);
    KQSDK.ShowFloatIcon();

    Action then = _onFirstLogin;
    _onFirstLogin = null;
    then?.Invoke();
  }

  static void Ask(string method, string username, Action<Dictionary<string, object>> onData, Action<string> onFailure) {
    var request = new Dictionary<string, object> {
      {"appId", KQSDK.appId}, {"deviceId", KQUtilDeviceId.Get()}, {"username", username},
    };
    KQSDKHelper.Request(KQSDK.kqsdkUrl, "kqsdk.logic_" + method, request, (failure, data) => {
      if (string.IsNullOrEmpty(failure)) onData((Dictionary<string, object>)data);
      else onFailure(failure);
    });
  }
}
