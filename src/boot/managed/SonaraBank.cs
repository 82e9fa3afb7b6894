using System.Collections.Generic;

public partial class SonaraBank {
  public static void UnloadBattleCharBNK(KeyValuePair<string, uint> s) => UnloadBank(s.Key, s.Value);
}
