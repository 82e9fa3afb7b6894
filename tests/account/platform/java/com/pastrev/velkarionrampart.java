package com.pastrev;

import vexa.VexaPlayer;

/** A login channel for the tests. */
public class velkarionrampart {
  public static int webViews;

  public static void initWebView() { ++webViews; }

  public static void showReview() throws InterruptedException {
    Thread other = new Thread(() -> VexaPlayer.sendMessage("CommonSDKInterface", "OnSdkMsgCallback", "好😀"));
    other.start();
    other.join();
  }

  public static String kind(Object value) { return "object " + value; }
  public static String kind(long value) { return "long " + value; }
  public static String kind(int value) { return "int " + value; }
  public static String kind(float value) { return "float " + value; }
  public static String kind(boolean value) { return "boolean " + value; }
  public static String kind(String value) { return "text " + value + value.length(); }

  public static long twice(long value) { return 2 * value; }
  public static double half(double value) { return value / 2; }
  public static boolean not(boolean value) { return !value; }
  public static Object list() { return new java.util.ArrayList<String>(); }
  public void needsAnObject() {}
}
