using System;
using System.Collections.Generic;

/// The game's entry point. It finishes the loading screen that the client has begun, and opens the menu.
public static class LoadingClient {
  static Startup _screen;

  public static void Init(Startup startup) {
    _screen = startup;
    Console.WriteLine("sample: version " + Startup.versionConfig.loadedDllVersion);
    KQResources.SetUpdated(new Dictionary<string, long>());
    KQResources.SetDependencies(new Dictionary<string, List<string>>());
    KQResources.Init(Startup.versionConfig.bundleType);
    DownloadTables();
  }

  static void DownloadTables() {
    _screen.SetProgress(0.4f, "Loading tables...");
    string file = KQUtilPath.GetDownloadDir() + "/static.bytes";
    string url = Startup.versionConfig.staticDownloadUrls[0];
    LoadingDownloader.inst.WWWDownloadFile(url, 60, file, false, (bytes, error) => {
      if (error == null && UncompressStaticLibBundle.UncompressKQBundle(file)) LogIn();
      else AlertManager.ShowModalWithOnlyOk(error ?? "The tables are damaged.", DownloadTables);
    });
  }

  static void LogIn() {
    _screen.SetProgress(0.55f, "Logging in...");
    Account.LogIn(FindServer);
  }

  static void FindServer() {
    _screen.SetProgress(0.7f, "Connecting...");
    RpcHttpClient.inst.RpcHttp("game.logic_demo.on_getGate", null, data => {
      var gate = (Dictionary<string, object>)data;
      RpcClient.inst.SetupWaitUI(text => AlertManager.ShowLoading(), id => {
        if (id != null) AlertManager.HideLoading(id);
      });
      RpcClient.inst.CreateTcpClient((string)gate["host"], (int)(long)gate["port"], RpcHttpClient.inst.Language,
                                     (host, port) => _screen.SetProgress(1, "Ready", true, Ready));
    }, error => AlertManager.ShowModalWithOnlyOk(error, FindServer));
  }

  static void Ready() {
    Menu.Open();
    Updates.Watch();
  }
}

/// The client calls these every frame and every physics step.
public static class HotBehaviourUpdater {
  public static void HotUpdate() => Account.Update();
  public static void HotFixedUpdate() {}
}
