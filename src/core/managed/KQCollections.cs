using System;
using System.Collections;
using System.Collections.Generic;

// The containers of core/collections, for items of hot code's own types.
namespace KQCollections {

/// Pairs that can be found from either side, in the order of adding. No key and no value occurs twice.
public class DoubleMap<K, V> {
  // A dictionary fills the places of removed entries again, so the order needs a list of its own.
  readonly LinkedList<KeyValuePair<K, V>> _pairs = new LinkedList<KeyValuePair<K, V>>();
  readonly Dictionary<K, LinkedListNode<KeyValuePair<K, V>>> _byKey;
  readonly Dictionary<V, K> _byValue;

  public DoubleMap(int capacity = 0) {
    _byKey = new Dictionary<K, LinkedListNode<KeyValuePair<K, V>>>(capacity);
    _byValue = new Dictionary<V, K>(capacity);
  }

  /// Does nothing when either is null or already there.
  public void Add(K key, V value) {
    if (key == null || value == null || ContainsKey(key) || ContainsValue(value)) return;
    _byKey.Add(key, _pairs.AddLast(new KeyValuePair<K, V>(key, value)));
    _byValue.Add(value, key);
  }

  public V GetValueByKey(K key) => ContainsKey(key) ? _byKey[key].Value.Value : default(V);
  public K GetKeyByValue(V value) => ContainsValue(value) ? _byValue[value] : default(K);

  public void RemoveByKey(K key) {
    if (!ContainsKey(key)) return;
    var pair = _byKey[key];
    _byKey.Remove(key);
    _byValue.Remove(pair.Value.Value);
    _pairs.Remove(pair);
  }

  public void RemoveByValue(V value) {
    if (ContainsValue(value)) RemoveByKey(_byValue[value]);
  }

  public void Clear() {
    _pairs.Clear();
    _byKey.Clear();
    _byValue.Clear();
  }

  public bool ContainsKey(K key) => key != null && _byKey.ContainsKey(key);
  public bool ContainsValue(V value) => value != null && _byValue.ContainsKey(value);
  /// The two need not belong to the same pair.
  public bool Contains(K key, V value) => ContainsKey(key) && ContainsValue(value);

  public void ForEach(Action<K, V> action) {
    if (action == null) return;
    foreach (var pair in _pairs) action(pair.Key, pair.Value);
  }

  public List<K> Keys => Collect((key, value) => key);
  public List<V> Values => Collect((key, value) => value);

  List<T> Collect<T>(Func<K, V, T> pick) {
    var items = new List<T>(_pairs.Count);
    ForEach((key, value) => items.Add(pick(key, value)));
    return items;
  }
}

/// A binary heap with the least item in front. Equal items come out in no promised order.
public class KQPriorityQueue<T> where T : IComparable<T> {
  readonly List<T> _queue;

  public KQPriorityQueue() : this(0) {}
  public KQPriorityQueue(int capacity) {
    _queue = new List<T>(Math.Max(capacity, 4));
  }

  public bool isEmpty => count == 0;
  public int count => _queue.Count;

  public void Enqueue(T item) {
    _queue.Add(item);
    ShiftUp(count - 1);
  }

  public T Peek() => isEmpty ? default(T) : _queue[0];

  public T Dequeue() {
    T least = Peek();
    if (isEmpty) return least;
    _queue[0] = _queue[count - 1];
    _queue.RemoveAt(count - 1);
    ShiftDown(0);
    return least;
  }

  /// For a queued object that has become less, or greater.
  public void SortUp(T item) => ShiftUp(PositionOf(item));
  public void SortDown(T item) => ShiftDown(PositionOf(item));

  public void Clear() => _queue.Clear();

  int PositionOf(T item) {
    int at = 0;
    while (at < count && !ReferenceEquals(_queue[at], item)) ++at;
    return at;
  }

  bool IsLess(int a, int b) => a < count && _queue[a].CompareTo(_queue[b]) < 0;

  void Swap(int a, int b) {
    T item = _queue[a];
    _queue[a] = _queue[b];
    _queue[b] = item;
  }

  void ShiftUp(int at) {
    for (; at > 0 && IsLess(at, (at - 1) / 2); at = (at - 1) / 2) Swap(at, (at - 1) / 2);
  }

  void ShiftDown(int at) {
    for (int least = at;; at = least) {
      if (IsLess(2 * at + 1, least)) least = 2 * at + 1;
      if (IsLess(2 * at + 2, least)) least = 2 * at + 2;
      if (least == at) return;
      Swap(at, least);
    }
  }
}

/// A long array whose memory comes in blocks, each made when it is first written.
public abstract class SparseArray<T> : IEnumerable<T> {
  T[][] _blocks;

  internal SparseArray() {}

  public int length { get; private set; }

  public T this[int index] {
    get {
      T[] block = _blocks[BlockOf(Checked(index))];
      return block == null ? default(T) : block[CellOf(index)];
    }
    set {
      int block = BlockOf(Checked(index));
      if (_blocks[block] == null) _blocks[block] = new T[BlockLength];
      _blocks[block][CellOf(index)] = value;
    }
  }

  public void Clear() => Array.Clear(_blocks, 0, _blocks.Length);

  /// Every cell of the blocks that exist, block by block, whether or not an index leads to it.
  public IEnumerator<T> GetEnumerator() {
    foreach (T[] block in _blocks) {
      if (block == null) continue;
      foreach (T cell in block) yield return cell;
    }
  }

  IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

  internal int BlockLength { get; private set; }
  internal abstract int BlockOf(int index);
  internal abstract int CellOf(int index);

  internal void Divide(int length, int blockCount, int blockLength) {
    this.length = length;
    _blocks = new T[blockCount][];
    BlockLength = blockLength;
  }

  int Checked(int index) {
    if (index < 0 || index >= length) throw new ArgumentOutOfRangeException(nameof(index));
    return index;
  }
}

/// The blocks are stretches of equal length.
public class KQSegmentedArray<T> : SparseArray<T> {
  /// A negative number is logged. There is always at least one segment.
  public KQSegmentedArray(int length, int segments) {
    if (length < 0) Vexa.Log.Error("length can less than zero");
    if (segments < 0) Vexa.Log.Error("segments can less than zero");
    length = Math.Max(length, 0);
    segments = Math.Max(segments, 1);
    Divide(length, segments, length / segments + (length % segments == 0 ? 0 : 1));
  }

  internal override int BlockOf(int index) => index / BlockLength;
  internal override int CellOf(int index) => index % BlockLength;
}

/// A grid that is indexed row by row, and whose blocks are square tiles.
public class KQTiledArray<T> : SparseArray<T> {
  readonly int _tileSize;
  readonly int _columnCount;

  /// The counts are of tiles.
  public KQTiledArray(int tileSize, int rowCount, int columnCount) {
    if (tileSize <= 0) throw new ArgumentOutOfRangeException(nameof(tileSize));
    if (rowCount <= 0) throw new ArgumentOutOfRangeException(nameof(rowCount));
    if (columnCount <= 0) throw new ArgumentOutOfRangeException(nameof(columnCount));
    _tileSize = tileSize;
    _columnCount = columnCount;
    Divide(checked(tileSize * tileSize * rowCount * columnCount), rowCount * columnCount, tileSize * tileSize);
  }

  internal override int BlockOf(int index) => Y(index) / _tileSize * _columnCount + X(index) / _tileSize;
  internal override int CellOf(int index) => Y(index) % _tileSize * _tileSize + X(index) % _tileSize;

  int Y(int index) => index / (_tileSize * _columnCount);
  int X(int index) => index % (_tileSize * _columnCount);
}

}
