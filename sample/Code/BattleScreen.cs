using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using Game.Render.skill;
using Vexa;

/// A mage on a board under fog of war. The skill's timelines say when things happen, and this class what they mean.
public sealed class BattleScreen {
  const int Columns = 13, Rows = 9;
  // The pool lives as long as the scene, longer than this screen, so it is filled once, with as many markers as
  // the longest line of fire touches cells: from one corner of the board to the other.
  const int MostMarkers = Columns + Rows - 1;
  static bool _markersPooled;

  readonly Dictionary<int, SkeletonAnimation> _slimes = new Dictionary<int, SkeletonAnimation>();
  readonly List<SceneObject> _markers = new List<SceneObject>();
  readonly SceneObject _marker;
  readonly SkillRender _skill;
  readonly BattleFog _fog;
  GridVector _mage, _target;

  public SceneObject Root { get; }

  public BattleScreen() {
    Root = SceneObject.Instantiate(Template("Battle"));
    // A narrow window still shows the whole board: as wide a view as at 1.7, the height following.
    var halfHeight = Math.Tan(Camera.main.fieldOfView * Math.PI / 360) * Math.Max(1, 1.7 / Camera.main.aspect);
    Camera.main.fieldOfView = (float)(Math.Atan(halfHeight) * 360 / Math.PI);
    _marker = Template("Marker");
    if (!_markersPooled) ObjectPoolManager.PreCreate(_marker, MostMarkers);
    _markersPooled = true;
    Root.transform.Find("Hud/Board").GetComponent<Button>().onClick += CastAtPointer;
    Root.transform.Find("Hud/Back").GetComponent<Button>().onClick += Close;
    _skill = Root.GetComponentInChildren<SkillRender>();
    _skill.SetEventCallBack(OnSkillEvent);
    _fog = new BattleFog(Root.GetComponentInChildren<FogOfWarPost>(), Columns, Rows);

    foreach (var cell in GridVectorListHelper.Deserialize("9,4;10,3;11,7;3,8;7,7;12,0")) {
      var slime = SceneObject.Instantiate(Template("Slime"), Root.transform);
      slime.transform.position = Centre(cell);
      _slimes[cell.ToInt()] = slime.GetComponent<SkeletonAnimation>();
    }
    _mage = new GridVector(1, 1);
    _skill.skelo.transform.position = Centre(_mage);
    Reveal(Around(_mage, 3));
    Cast(new GridVector(9, 4));
  }

  void Close() {
    ClearMarkers();
    _fog.Dispose();
    EngineObject.Destroy(Root);
  }

  static SceneObject Template(string name) => KQResources.Load<SceneObject>("Battle/" + name);
  static Vector3 Centre(GridVector cell) => new Vector3(cell.x, 0, cell.y);
  static bool OnBoard(GridVector cell) => cell.x >= 0 && cell.x < Columns && cell.y >= 0 && cell.y < Rows;
  static List<GridVector> Around(GridVector cell, int range) =>
      GridVectorListHelper.GetRangeGrids(range, cell).FindAll(OnBoard);

  void CastAtPointer() {
    var ray = Camera.main.RayThrough(Input.mousePosition);
    var ground = ray.origin - ray.direction * (ray.origin.y / ray.direction.y);
    var cell = new GridVector((int)Math.Round(ground.x), (int)Math.Round(ground.z));
    if (_target == null && OnBoard(cell) && cell != _mage) Cast(cell);
  }

  /// The cells between the mage and the target, the nearest first.
  List<GridVector> LineOfFire() {
    var cells = AttackableGridHelperNoHot.GetTouchedGrids(_target - _mage);
    return cells.Select(cell => cell + _mage).OrderBy(cell => cell.DistanceTo(_mage)).ToList();
  }

  void Cast(GridVector cell) {
    _target = cell;
    MarkLineOfFire();
    _skill.FlipSkelo(_target.x < _mage.x);
    _skill.transform.Find("TargetPos").position = Centre(_target);
    _skill.Play("Dash");
  }

  void OnSkillEvent(string type, string parameter, SceneObject anchor) {
    switch (type) {
      case "move":
        Dash(float.Parse(parameter, CultureInfo.InvariantCulture));
        break;
      case "playNextPhase":
        MarkLineOfFire();
        Reveal(LineOfFire().SelectMany(cell => Around(cell, 1)).ToList());
        _skill.transform.Find("EffectPos").position =
            _skill.skelo.transform.TransformPoint(new Vector3(0.7f * _skill.skelo.scaleX, 1.2f, 0));
        _skill.Play(parameter);
        break;
      case "hit":
        Reveal(Around(_target, 2));
        foreach (var slime in SlimesOn(Around(_target, 2))) slime.SetAnimation(1, "hit", false);
        break;
      case "allFinish":
        _skill.OnAllFinish();
        foreach (var slime in _slimes.Values) slime.ClearTrack(1);
        ClearMarkers();
        Console.WriteLine($"sample: cast from {_mage} at {_target}");
        _target = null;
        break;
    }
  }

  /// Up to half of the way, to a free cell.
  void Dash(float seconds) {
    var line = LineOfFire();
    _mage = line.Take(line.Count / 2).LastOrDefault(cell => !_slimes.ContainsKey(cell.ToInt())) ?? _mage;
    Tween.Position(_skill.skelo.transform, Centre(_mage), seconds);
    Reveal(Around(_mage, 3));
  }

  void Reveal(List<GridVector> cells) {
    _fog.Reveal(cells);
    foreach (var slime in _slimes) slime.Value.sceneObject.SetActive(_fog.Shows(GridVector.FromInt(slime.Key)));
  }

  IEnumerable<SkeletonAnimation> SlimesOn(List<GridVector> cells) =>
      _slimes.Where(slime => cells.ContainsGridVector(GridVector.FromInt(slime.Key))).Select(slime => slime.Value);

  void MarkLineOfFire() {
    ClearMarkers();
    var cells = LineOfFire();
    cells.AddUnique(_target);
    foreach (var cell in cells) _markers.Add(ObjectPoolManager.CreatePooled(_marker, Centre(cell), Quaternion.identity));
  }

  void ClearMarkers() {
    foreach (var each in _markers) ObjectPoolManager.DestroyPooled(each);
    _markers.Clear();
  }
}
