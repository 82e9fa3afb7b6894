#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "core/kq.h"
#include "engine/base/log.h"

// Long arrays whose memory comes in blocks, each made when it is first written.
namespace kq {

template <class T>
class SparseArray {
 public:
  int length() const { return _length; }

  /// Each throws an ArgumentError for an index out of range.
  T operator[](int index) const { return Read(PlaceOf(index)); }
  void Set(int index, T value) { Write(PlaceOf(index), std::move(value)); }

  void Clear() {
    for (std::unique_ptr<T[]>& block : _blocks) block.reset();
  }

  /// Visits every cell of the blocks that exist, block by block, whether or not an index leads to it.
  template <class F>
  void ForEach(F visit) const {
    for (const std::unique_ptr<T[]>& block : _blocks) {
      for (int cell = 0; block && cell < _blockLength; ++cell) visit(block[cell]);
    }
  }

 protected:
  struct Place {
    int block;
    int cell;
  };

  // Only the kinds below are made, moved and destroyed.
  SparseArray() = default;
  SparseArray(SparseArray&&) noexcept = default;
  SparseArray& operator=(SparseArray&&) noexcept = default;
  ~SparseArray() = default;

  void Divide(int length, int blockCount, int blockLength) {
    _length = length;
    _blocks.resize(blockCount);
    _blockLength = blockLength;
  }

  /// Where an index within the length leads; each kind of array lays its blocks out in its own way.
  virtual Place PlaceOfValidIndex(int index) const = 0;

  int BlockLength() const { return _blockLength; }

 private:
  Place PlaceOf(int index) const {
    if (index < 0 || index >= _length) throw ArgumentError("index is out of range");
    return PlaceOfValidIndex(index);
  }

  T Read(Place place) const { return _blocks[place.block] ? _blocks[place.block][place.cell] : T(); }

  void Write(Place place, T value) {
    if (!_blocks[place.block]) _blocks[place.block] = std::make_unique<T[]>(_blockLength);
    _blocks[place.block][place.cell] = std::move(value);
  }

  std::vector<std::unique_ptr<T[]>> _blocks;
  int _blockLength = 0;
  int _length = 0;
};

/// The blocks are stretches of equal length.
template <class T>
class KQSegmentedArray : public SparseArray<T> {
 public:
  /// A negative number is logged. There is always at least one segment.
  KQSegmentedArray(int length, int segments) {
    if (length < 0) Log::Error("length can less than zero");
    if (segments < 0) Log::Error("segments can less than zero");
    length = std::max(length, 0);
    segments = std::max(segments, 1);
    this->Divide(length, segments, length / segments + (length % segments != 0));
  }

 private:
  using typename SparseArray<T>::Place;

  Place PlaceOfValidIndex(int index) const override {
    return {index / this->BlockLength(), index % this->BlockLength()};
  }
};

/// A grid that is indexed row by row, and whose blocks are square tiles.
template <class T>
class KQTiledArray : public SparseArray<T> {
 public:
  /// The counts are of tiles. Throws an ArgumentError unless all three are positive.
  KQTiledArray(int tileSize, int rowCount, int columnCount) : _tileSize(tileSize), _columnCount(columnCount) {
    if (tileSize <= 0) throw ArgumentError("tileSize is out of range");
    if (rowCount <= 0) throw ArgumentError("rowCount is out of range");
    if (columnCount <= 0) throw ArgumentError("columnCount is out of range");
    if (1.0 * tileSize * tileSize * rowCount * columnCount > INT_MAX)
      throw ArgumentError("the grid is too large");
    this->Divide(tileSize * tileSize * rowCount * columnCount, rowCount * columnCount, tileSize * tileSize);
  }

 private:
  using typename SparseArray<T>::Place;

  Place PlaceOfValidIndex(int index) const override {
    const int y = index / (_tileSize * _columnCount);
    const int x = index % (_tileSize * _columnCount);
    return {y / _tileSize * _columnCount + x / _tileSize, y % _tileSize * _tileSize + x % _tileSize};
  }

  int _tileSize;
  int _columnCount;
};

}  // namespace kq
