using System;
using System.Collections.Generic;

// The generic helpers, for hot code's own types.
public partial class KQUtils {
  /// The default of T when there is no activity.
  public static T AndroidCall<T>(string methodName, params object[] args) {
    object result = AndroidCall(methodName, args);
    if (result == null) return default(T);
    return result is T ? (T)result : (T)Convert.ChangeType(result, typeof(T));
  }

  public static List<T> ToList<T>(IEnumerable<T> sequence) => new List<T>(sequence);
  public static void RemoveListNullItems<T>(List<T> list) => list.RemoveAll(item => item == null);
  public static object CreateInstance(Type type) => type == typeof(string) ? "" : Activator.CreateInstance(type);
}
