using System;
using System.Collections.Generic;

/// Watches the version document while the game runs. When it names another assembly, the game goes back to the
/// loading screen, whose boot loads that one in this process. Code compiled as it runs stays until a restart.
public static class Updates {
  const float Interval = 2;
  static bool _announced;

  public static void Watch() {
    if (Startup.EnableNewVerCfgModel()) RpcHttpClient.inst.DelayCall(Interval, Check);
  }

  static void Check() {
    string address = Startup.buildConfig.versionAddresses[0];
    KQHttpClient.GetInstance().wwwPost(address, "", (text, size) => {
      int published = PublishedVersion(text);
      if (published == 0 || published == Startup.versionConfig.dllVersion) {
        Watch();
      } else if (KQHotAppDomain.HotType == KQHotType.Interpa) {
        Console.WriteLine("sample: version " + published + " is out; loading it");
        Startup.ChangeToStartupScene();
      } else if (!_announced) {
        _announced = true;
        Console.WriteLine("sample: version " + published + " is out; it runs after a restart");
        AlertManager.ShowMini("A new version is ready. Restart to play it.");
      }
    }, error => Watch());
  }

  /// The version of this platform's assembly, or 0 for a document that names none.
  static int PublishedVersion(string document) {
    try {
      var platforms = (Dictionary<string, object>)((Dictionary<string, object>)KQJson.Deserialize(document))["hotConf"];
      var entry = (Dictionary<string, object>)platforms[KQUtilPlatform.GetCurHotFixPlatformStr()];
      return (int)(long)entry["dllVersion"];
    } catch (Exception) {
      return 0;
    }
  }
}
