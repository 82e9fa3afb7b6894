using System;
using System.Collections.Generic;

// The pools of core/collections, for hot code's own types. They hand back exactly what they were given.

/// A stack of spare objects.
public class KQObjectCache<T> {
  readonly List<T> _spares;

  public KQObjectCache() : this(0) {}
  public KQObjectCache(int capacity) {
    _spares = new List<T>(capacity > 0 ? capacity : 16);
  }

  public int count => _spares.Count;
  public int capacity => _spares.Capacity;

  /// The default of T when there is none.
  public T Take() {
    if (count == 0) return default(T);
    T spare = _spares[count - 1];
    _spares.RemoveAt(count - 1);
    return spare;
  }

  public void Put(T obj) => _spares.Add(obj);
  public void Clear() => _spares.Clear();
}

/// Spare arrays, by their exact length.
public class KQObjectArrayCache<T> {
  /// Fills an array that had to be made.
  public delegate void AllocateDelegate(T[] unallocateArray);

  readonly Dictionary<int, KQObjectCache<T[]>> _pools;

  public KQObjectArrayCache() : this(0) {}
  public KQObjectArrayCache(int capacity) {
    _pools = new Dictionary<int, KQObjectCache<T[]>>(capacity > 0 ? capacity : 32);
  }

  /// Rounds the length up to a multiple of the alignment. What the allocator throws is logged, and the
  /// result is then null.
  public T[] Take(int length, AllocateDelegate allocator = null, int alignment = 1) {
    if (alignment > 1) length = (length + alignment - 1) / alignment * alignment;
    KQObjectCache<T[]> pool;
    if (_pools.TryGetValue(length, out pool) && pool.count > 0) return pool.Take();
    var array = new T[length];
    try {
      allocator?.Invoke(array);
      return array;
    } catch (Exception error) {
      Vexa.Log.Error(error.ToString());
      return null;
    }
  }

  public void Put(T[] array) {
    KQObjectCache<T[]> pool;
    if (!_pools.TryGetValue(array.Length, out pool)) _pools[array.Length] = pool = new KQObjectCache<T[]>();
    pool.Put(array);
  }

  public void Clear() => _pools.Clear();
}
