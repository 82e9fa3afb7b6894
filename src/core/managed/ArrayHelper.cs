public static class ArrayHelper {
  public static bool IsNullOrEmpty<T>(this T[] array) => array.NullableLength() == 0;
  public static int NullableLength<T>(this T[] array) => array == null ? 0 : array.Length;
}
