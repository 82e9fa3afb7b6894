using System;

public partial class KQHotAppDomainBase {
  public Type[] LoadedTypes => ListTypes().ConvertAll(type => (Type)type).ToArray();
  public Type GetType(string typeFullName) => (Type)FindType(typeFullName);
}
