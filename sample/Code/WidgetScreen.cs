using Html2VexaRich;
using Vexa;

/// A tour of the resident widgets. Each reports what it was told in the line at the bottom.
public sealed class WidgetScreen {
  static readonly string[] Heroes = { "Archer", "Knight", "Mage", "Ranger", "Cleric" };
  static readonly string[] Tips = { "Swipe to turn the page", "A fifth of a page is enough",
                                    "That was the last one" };
  static readonly Color[] Tints = {
    new Color(0.95f, 0.55f, 0.3f, 1), new Color(0.4f, 0.62f, 1, 1),     new Color(0.7f, 0.5f, 0.95f, 1),
    new Color(0.4f, 0.8f, 0.5f, 1),   new Color(0.95f, 0.8f, 0.35f, 1),
  };

  const string Html = "<p><strong>Patch notes</strong><br></p><p>Written in <em>HTML</em>, shown as " +
                      "<span style=\"color: #6fb8ff;\">rich text</span>.</p>";

  readonly SceneObject _root;

  public WidgetScreen(SceneObject template) {
    _root = SceneObject.Instantiate(template);
    Find<Button>("Close").onClick += Close;
    SetUpTexts();
    SetUpButtons();
    SetUpSwitches();
    SetUpCarousel();
    SetUpPager();
  }

  public SceneObject Root => _root;

  public void Close() {
    EngineObject.Destroy(_root);
  }

  T Find<T>(string path)
      where T : Component {
    return _root.transform.Find("Canvas/Screen/" + path).GetComponent<T>();
  }

  void Report(string message) {
    Find<Text>("Status").text = message;
  }

  void SetUpTexts() {
    HtmlNode page = Html2VexaRichMgr.CreateHtmlRootNode(Html);
    Find<Text>("Notes").text = page.ToPropNode().ToVexaRichNode().ToVguiRichText();

    TextLink links = Find<TextLink>("Links");
    links.Set_TextLinkFuncCB(id => Report("Link: " + id));
    links.text = "Visit the <link=shop><color=#6fb8ff>shop</color></link> or the " +
                 "<link=guild><color=#6fb8ff>公会</color></link>.";
  }

  void SetUpButtons() {
    KqCommonButton replay = Find<KqCommonButton>("Replay");
    replay.ButtonTextStr = "Replay";
    replay.onClick += () => Find<MagicText>("Title").Replay();

    KqCommonButton help = Find<KqCommonButton>("Help");
    help.ButtonTextStr = "帮助";
    help.onClick += ShowGuide;

    KqCommonToggle locked = Find<KqCommonToggle>("Lock");
    locked.ButtonTextStr = "Lock";
    locked.onValueChanged += on => {
      replay.interactable = !on;
      if (on)
        replay.DisableButton();
      else
        replay.EnableButton();
    };

    UIButtonLongPress hold = Find<UIButtonLongPress>("Hold");
    hold.LongPressed = seconds => Report("Held for " + seconds.ToString("0.0") + " s");
    hold.LongPressedUpCB = () => Report("Let go after a long press");
    hold.OnPointerUpCB = () => Report("Hold it for longer");
  }

  void SetUpSwitches() {
    SwitchController music = Find<SwitchController>("Music");
    SwitchController effects = Find<SwitchController>("Effects");
    QtumToggle all = Find<QtumToggle>("All");
    music.Title = "Music";
    effects.Title = "Effects";
    music.IsON = true;

    // SetValue raises the toggle's event too, which must not count as a click.
    bool summarising = false;
    System.Action<bool> summarise =
        _ => {
          summarising = true;
          all.SetValue(music.IsON != effects.IsON ? QtumBool.YesAndNo
                       : music.IsON               ? QtumBool.Yes
                                                  : QtumBool.No);
          summarising = false;
        };
    music.OnSwitchChange.AddListener(summarise);
    effects.OnSwitchChange.AddListener(summarise);
    all.onValueChanged += on => {
      if (summarising)
        return;
      music.IsON = effects.IsON = on;
      summarise(on);
    };
    summarise(true);
  }

  void AddCards(string path, string[] labels) {
    SceneObject card = Find<Image>("Card").sceneObject;
    for (int i = 0; i < labels.Length; i++) {
      SceneObject copy = SceneObject.Instantiate(card, Find<RectTransform>(path));
      copy.GetComponentInChildren<Text>(true).text = labels[i];
      copy.transform.Find("Star").GetComponent<Image>().color = Tints[i];
      copy.SetActive(true);
    }
  }

  void SetUpCarousel() {
    AddCards("Carousel/Content", Heroes);
    Find<KQScrollViewExtras>("Carousel")
        .Init(null, index => Report("Chosen: " + Heroes[index]), null, null, null, 2);
  }

  void SetUpPager() {
    AddCards("Pager/Pages", Tips);
  }

  void ShowGuide() {
    UIGuideImage guide = Find<UIGuideImage>("Guide");
    Button hold = Find<Button>("Hold");
    guide.sceneObject.SetActive(true);
    guide.TipText.sceneObject.SetActive(true);
    guide.SetRangeWithUI(hold.rectTransform);
    guide.SetText("Press <b>this</b> button to go on", new Vector2(320, 40), new Vector2(0, 20),
                  (int)GuideTextAnchorType.Top, hold.rectTransform);
    hold.onClick -= HideGuide;
    hold.onClick += HideGuide;
  }

  void HideGuide() {
    UIGuideImage guide = Find<UIGuideImage>("Guide");
    guide.sceneObject.SetActive(false);
    guide.TipText.sceneObject.SetActive(false);
  }
}
