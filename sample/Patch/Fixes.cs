using Vexa;

/// Replaces a method of the resident client, with no new build of it.
static class Fixes {
  [Patch("KQUtils", "Text")]
  static string Text(Component component, string text, bool useHinduNumber) {
    return text.Replace("{patch}", "(patched)");
  }
}
