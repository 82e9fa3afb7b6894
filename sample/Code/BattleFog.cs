using System;
using System.Collections.Generic;
using Vexa;

/// What the player has seen of the board. The recording has a pixel for each cell: red is what showed before
/// the last discovery and green what shows after it, and the fog fades between the two.
class BattleFog : IDisposable {
  readonly List<GridVector> _seen = new List<GridVector>();
  readonly FogOfWarPost _post;
  Tween _fade;

  public BattleFog(FogOfWarPost post, int columns, int rows) {
    _post = post;
    _post.recordingTex = new Texture(columns, rows);
    _post.SetFogEnable(true);
  }

  public bool Shows(GridVector cell) => _seen.ContainsGridVector(cell);

  public void Reveal(List<GridVector> cells) {
    foreach (var cell in cells) Record(cell, new Color(0, 1, 0, 1));
    foreach (var cell in _seen) Record(cell, new Color(1, 1, 0, 1));
    _seen.AddUnique(cells);
    Tween.Kill(_fade);
    _post.fadeProgress = 0;
    _fade = Tween.Value(_post, () => _post.fadeProgress, now => _post.fadeProgress = now, 1f, 0.35f);
  }

  public void Dispose() => EngineObject.Destroy(_post.recordingTex);

  void Record(GridVector cell, Color color) => _post.recordingTex.SetPixel(cell.x, cell.y, color);
}
