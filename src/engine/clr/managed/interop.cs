// What the generated API and the native side of engine/clr need of each other.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.ExceptionServices;

namespace Vexa.Interop {
  /// Picks the constructor that leaves a proxy without a native object.
  internal struct Unbound {}

  /// The base of every proxy. One that the native side makes has run no constructor or field initialiser.
  public abstract class NativeObject {
    internal ulong _id;

    internal NativeObject(Unbound unbound) {}
  }

  internal static partial class Native {
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern int Exists(EngineObject proxy);
  }

  /// The target of a delegate that calls native code. It has a generated method for each callback type.
  internal sealed partial class NativeCallback : NativeObject {
    NativeCallback() : base(default(Unbound)) {}
  }

  internal static class Lists<T> {
    static List<T> Pack(T[] items) { return new List<T>(items); }
    static T[] Items(List<T> list) { return list.ToArray(); }
  }

  internal static class Maps<K, V> {
    static Dictionary<K, V> Pack(K[] keys, V[] values) {
      var map = new Dictionary<K, V>(keys.Length);
      for (int i = 0; i < keys.Length; ++i) map[keys[i]] = values[i];
      return map;
    }

    static K[] Keys(Dictionary<K, V> map) {
      var keys = new K[map.Count];
      map.Keys.CopyTo(keys, 0);
      return keys;
    }

    static V[] Values(Dictionary<K, V> map) {
      var values = new V[map.Count];
      map.Values.CopyTo(values, 0);
      return values;
    }
  }

  /// Called by name from the native side, so there are no overloads here.
  internal static class Bridge {
    static Type[] TypesOf(Assembly assembly) {
      try {
        return assembly.GetTypes();
      } catch (ReflectionTypeLoadException failure) {
        throw Array.Find(failure.LoaderExceptions, cause => cause != null) ?? failure;
      }
    }

    static Type FindHostType(string name) {
      if (name.Length == 0) return null;
      return typeof(Bridge).Assembly.GetType(name) ?? typeof(object).Assembly.GetType(name);
    }

    static Type Close(Type open, Type[] arguments) { return open.MakeGenericType(arguments); }
    static bool IsOpen(MethodBase method) { return method.ContainsGenericParameters; }

    static object Create(Type type) {
      try {
        return Activator.CreateInstance(type, true);
      } catch (TargetInvocationException failure) {
        ExceptionDispatchInfo.Capture(failure.InnerException).Throw();
        throw;
      }
    }

    static string TextOf(object value) { return Convert.ToString(value, CultureInfo.InvariantCulture); }
    static bool AreEqual(object a, object b) { return a.Equals(b); }
    static string MessageOf(Exception exception) { return exception.Message; }

    /// Makes the exception remember where it came from when it is thrown again.
    static string KeepTrace(Exception exception) {
      try {
        ExceptionDispatchInfo.Capture(exception).Throw();
      } catch (Exception) {
      }
      return null;
    }

    static int HashOfDelegate(Delegate callback) { return RuntimeHelpers.GetHashCode(callback.Target); }

    static string DescribeDelegate(Delegate callback) {
      return callback.Method.DeclaringType + "." + callback.Method.Name;
    }

    static bool MoveNext(IEnumerator enumerator) { return enumerator.MoveNext(); }
    static object Current(IEnumerator enumerator) { return enumerator.Current; }
    static void Dispose(IEnumerator enumerator) { (enumerator as IDisposable)?.Dispose(); }

    /// One step from anything towards plain data: a long, a double, a text, or an array that holds the
    /// items of a list or the keys and values of a map in turns.
    static object Flatten(object value, out bool isMap) {
      isMap = value is IDictionary;
      if (isMap) return Entries((IDictionary)value);
      if (value is IList list) {
        var items = new object[list.Count];
        int next = 0;
        foreach (object item in list) items[next++] = item;
        return items;
      }
      if (value is sbyte || value is byte || value is short || value is ushort || value is uint)
        return Convert.ToInt64(value);
      if (value is ulong large) return large <= long.MaxValue ? (object)(long)large : (double)large;
      if (value is decimal exact) return (double)exact;
      if (value is EngineObject engineObject && engineObject == null) return null;
      return Convert.ToString(value, CultureInfo.InvariantCulture);
    }

    static object[] Entries(IDictionary map) {
      var entries = new object[map.Count * 2];
      int next = 0;
      for (IDictionaryEnumerator entry = map.GetEnumerator(); entry.MoveNext();) {
        entries[next++] = entry.Key as string ?? Convert.ToString(entry.Key, CultureInfo.InvariantCulture);
        entries[next++] = entry.Value;
      }
      return entries;
    }

    /// Gives a collection of hot code what native code has made of its copy.
    static void Refill(object target, object changed) {
      if (target is byte[] bytes && changed is byte[] newBytes) {
        Array.Copy(newBytes, bytes, Math.Min(bytes.Length, newBytes.Length));
      } else if (target is Array array && changed is IList items) {
        for (int i = 0; i < Math.Min(array.Length, items.Count); ++i) array.SetValue(items[i], i);
      } else if (target is IList list && changed is IList) {
        list.Clear();
        foreach (object item in (IList)changed) list.Add(item);
      } else if (target is IDictionary map && changed is IDictionary) {
        map.Clear();
        foreach (DictionaryEntry entry in (IDictionary)changed) map.Add(entry.Key, entry.Value);
      }
    }

    /// For each [Patch] in the type: the class and the method that it names, and its own handle.
    static object[] PatchesIn(Type type) {
      const BindingFlags all = BindingFlags.DeclaredOnly | BindingFlags.Public | BindingFlags.NonPublic |
                               BindingFlags.Static | BindingFlags.Instance;
      var found = new List<object>();
      foreach (MethodInfo method in type.GetMethods(all)) {
        foreach (PatchAttribute patch in method.GetCustomAttributes(typeof(PatchAttribute), false))
          found.AddRange(new object[] {patch.ClassName, patch.MethodName, method.MethodHandle.Value});
      }
      return found.ToArray();
    }

    /// The text form of a struct: "(1, 2.5)".
    internal static string Tuple(params object[] fields) {
      string[] texts = Array.ConvertAll(fields, field => Convert.ToString(field, CultureInfo.InvariantCulture));
      return "(" + string.Join(", ", texts) + ")";
    }
  }
}
