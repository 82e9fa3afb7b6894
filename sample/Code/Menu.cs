using System;
using Vexa;

/// One button for each screen. A screen is one file here and a folder of Assets/ResourcesHot.
public static class Menu {
  static SceneObject _root;
  static int _entries;

  public static void Open() {
    _root = SceneObject.Instantiate(KQResources.Load<SceneObject>("Menu/Menu"));
    EngineObject.Destroy(AlertManager.DefaultCanvas.sceneObject);
    AlertManager.DefaultCanvas = _root.GetComponent<Canvas>();

    Add("Announce", Announce);
    Add("Account", KQSDKLoginFloatWindow.Show);
    Add("Widgets", () => Show("Widgets", new WidgetScreen(KQResources.Load<SceneObject>("Widgets/WidgetScreen")).Root));
    Add("Battle", () => Show("Battle", new BattleScreen().Root));

    RpcClient.inst.On("announcement", data => {
      Report("heard " + data);
      AlertManager.ShowModalWithOnlyOk("The server says: " + data, null);
    }, _root);
    Announce();
  }

  /// A request, whose answer goes back to the server and returns as a broadcast.
  static void Announce() {
    string greeting = StaticJsonManager.GetTableData("greeting")[0]["text"];
    RpcClient.inst.RpcWait("game.logic_demo.on_echo", greeting, echo => {
      // Patch/Fixes.cs replaces KQUtils.Text with one that fills the mark in.
      RpcClient.inst.RpcWithoutBack("game.logic_demo.on_announce", KQUtils.Text(null, (string)echo + " {patch}"));
    }, AlertManager.ShowMini);
  }

  static void Add(string label, Action onClick) {
    SceneObject entry = SceneObject.Instantiate(_root.transform.Find("Entry").sceneObject, _root.transform);
    entry.GetComponent<RectTransform>().anchoredPosition = new Vector2(0, 110 - 90 * _entries++);
    entry.GetComponentInChildren<Text>(true).text = label;
    entry.GetComponent<Button>().onClick += onClick;
    entry.SetActive(true);
    // For screenshots and tests, which have nobody to click.
    if (Environment.GetEnvironmentVariable("SAMPLE_SCREEN") == label) onClick();
  }

  /// Steps aside until the screen destroys itself.
  static void Show(string name, SceneObject screen) {
    Console.WriteLine("sample: opened " + name);
    _root.SetActive(false);
    screen.AddComponent<EmptyVexaBehaviour>().onDestroy = () => {
      Console.WriteLine("sample: closed " + name);
      if (_root != null) _root.SetActive(true);
    };
  }

  static void Report(string message) {
    Console.WriteLine("sample: " + message);
    _root.transform.Find("Status").GetComponent<Text>().text = message;
  }
}
