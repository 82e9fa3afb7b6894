package vexa;

/** What an Android application supplies, as far as the tests need it. */
public class VexaPlayer {
  public static Object currentActivity = new Activity();

  public static native void sendMessage(String object, String method, String text);

  public static class Activity {
    public String GetJuliangChannel() { return ""; }
    public String GetOAID() { throw new IllegalStateException("no consent"); }
    public String GetAndroidId() { return "id-7"; }
    public void Finish() { currentActivity = null; }
  }
}
