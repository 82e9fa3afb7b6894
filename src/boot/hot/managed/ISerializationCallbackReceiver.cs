namespace Vexa {
  /// For a hot behaviour that wants to hear when its object is about to be copied, and when it has been
  /// made from a template or a scene.
  public interface ISerializationCallbackReceiver {
    void OnBeforeSerialize();
    void OnAfterDeserialize();
  }
}
