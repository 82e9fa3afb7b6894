// The parts of the engine's API that no description can give.
using System;
using System.Collections;
using Vexa.Interop;

/// Marks a static method as the replacement of a resident one. See docs/hot-code.md.
[AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
public sealed class PatchAttribute : Attribute {
  public PatchAttribute(string className, string methodName) {
    ClassName = className;
    MethodName = methodName;
  }

  public string ClassName { get; }
  public string MethodName { get; }
}

namespace Vexa {
  /// A failure of resident code. Bad arguments and unreadable files have the usual exceptions instead.
  public class ResidentException : Exception {}

  /// An engine object was used that is null or has been destroyed.
  public class MissingObjectException : ResidentException {}

  public partial class EngineObject {
    /// A destroyed object equals null.
    public static bool operator ==(EngineObject a, EngineObject b) {
      if ((object)a == null) return (object)b == null || Native.Exists(b) == 0;
      return (object)b == null ? Native.Exists(a) == 0 : a.Equals(b);
    }

    public static bool operator !=(EngineObject a, EngineObject b) { return !(a == b); }

    public override bool Equals(object other) {
      if (other == null) return this == null;
      return (object)this == other || (_id != 0 && other is EngineObject twin && twin._id == _id);
    }

    public override int GetHashCode() { return _id.GetHashCode(); }
    public override string ToString() { return this == null ? "null" : name + " (" + GetType().Name + ")"; }
  }

  public partial class Component {
    /// Hot classes may derive from Component, but their objects are on no scene object.
    protected Component() : base(default(Unbound)) {}
  }

  /// A routine of resident code: start it, or yield it. Enumerating it gives itself, once.
  public partial class Routine : IEnumerator {
    bool _given;

    object IEnumerator.Current { get { return this; } }
    bool IEnumerator.MoveNext() { return !_given && (_given = true); }
    void IEnumerator.Reset() { throw new NotSupportedException(); }
  }
}
