using System;

/// Per-frame callbacks for code that is no component. Each T has a dispatcher and gates of its own.
public static class KQUpdateManager<T> {
  static readonly KQUpdateGroup Group = KQUpdateGroup.Of(typeof(T).FullName);

  public static KQUpdateDispatcher dispatcher => Group.dispatcher;
  public static KQTick updateTick => Group.updateTick;
  public static KQTick lateUpdateTick => Group.lateUpdateTick;
  public static KQTick fixedUpdateTick => Group.fixedUpdateTick;

  public static void RegisterUpdate(Action<float> callback) => dispatcher.RegisterUpdate(callback);
  public static void UnregisterUpdate(Action<float> callback) => dispatcher.UnregisterUpdate(callback);
  public static void RegisterLateUpdate(Action<float> callback) => dispatcher.RegisterLateUpdate(callback);
  public static void UnregisterLateUpdate(Action<float> callback) => dispatcher.UnregisterLateUpdate(callback);
  public static void RegisterFixedUpdate(Action<float> callback) => dispatcher.RegisterFixedUpdate(callback);
  public static void UnregisterFixedUpdate(Action<float> callback) => dispatcher.UnregisterFixedUpdate(callback);
}
