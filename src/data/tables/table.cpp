/*
 * Builds rows of text cells from JSON and packs each into a single block. TableFromJson sends
 * every map through one RowMaker, which converts the values to text and finds a column list that
 * earlier rows already use. The TableRow constructor then copies the texts into the block, where
 * StartOf and TextAt find them again. The operations at the end present a row to the registry as a
 * map.
 */
#include "data/tables/table.h"

#include <fmt/core.h>

#include <cstring>

#include "core/text/text_form.h"

namespace kq {
namespace {

using Offset = std::uint32_t;

/// Turns maps into rows, and keeps what one row can pass on to the next.
class RowMaker {
 public:
  TableRow From(const ValueMap& members) {
    _texts.clear();
    // Sized before any view is taken: growing it later could move the strings that `_texts` points
    // to.
    _converted.resize(members.size());
    for (const auto& [name, value] : members) {
      if (value.IsNull()) throw ArgumentError(fmt::format("the member \"{}\" of a row is null", name));
      _texts.push_back(value.IsText() ? value.AsText() : _converted[_texts.size()] = TextOf(value));
    }
    return {ColumnsOf(members), _texts};
  }

 private:
  /// Tables that leave out empty cells have several shapes of row; looking through more would cost time.
  static constexpr std::size_t kShapesRemembered = 32;

  // A shape matches only with the same names in the same order. The match moves to the front, so
  // the one dropped at the limit is the least recently used.
  const TableRow::Columns& ColumnsOf(const ValueMap& members) {
    const auto known = std::find_if(_shapes.begin(), _shapes.end(), [&](const TableRow::Columns& names) {
      return std::equal(names->begin(), names->end(), members.begin(), members.end(),
                        [](const std::string& name, const auto& member) { return name == member.first; });
    });
    if (known != _shapes.end()) {
      std::rotate(_shapes.begin(), known, known + 1);
    } else {
      auto names = std::make_shared<std::vector<std::string>>();
      names->reserve(members.size());
      for (const auto& member : members) names->push_back(member.first);
      if (_shapes.size() == kShapesRemembered) _shapes.pop_back();
      _shapes.insert(_shapes.begin(), std::move(names));
    }
    return _shapes.front();
  }

  /// The latest used comes first.
  std::vector<TableRow::Columns> _shapes;
  std::vector<std::string_view> _texts;
  std::vector<std::string> _converted;
};

}  // namespace

TableRow::TableRow(Columns columns, std::span<const std::string_view> texts) : _columns(std::move(columns)) {
  VEXA_ASSERT(texts.size() == size());
  // The texts "ab", "" and "xyz" need 3 * 4 = 12 bytes of offsets. They end at 14, 14 and 17, so
  // the block has 17 bytes and the empty text lies between 14 and 14.
  std::size_t end = size() * sizeof(Offset);
  std::size_t total = end;
  for (const std::string_view text : texts) total += text.size();
  if (total > std::numeric_limits<Offset>::max()) throw ArgumentError("the row is too large");

  _block = std::string(total, '\0');
  for (std::size_t i = 0; i < texts.size(); ++i) {
    end += texts[i].copy(&_block[end], texts[i].size());
    const auto offset = static_cast<Offset>(end);
    // Copied bytewise, because a string's buffer promises no alignment for an Offset.
    std::memcpy(&_block[i * sizeof(Offset)], &offset, sizeof(Offset));
  }
}

// When a column is repeated, the later text wins but keeps the place of the first.
TableRow::TableRow(std::initializer_list<std::pair<std::string_view, std::string_view>> cells) {
  for (const auto& [column, text] : cells) Set(column, text);
}

std::size_t TableRow::StartOf(std::size_t index) const {
  if (index == 0) return size() * sizeof(Offset);
  Offset start = 0;
  std::memcpy(&start, &_block[(index - 1) * sizeof(Offset)], sizeof(Offset));
  return start;
}

std::string_view TableRow::TextAt(std::size_t index) const {
  return {_block.data() + StartOf(index), _block.data() + StartOf(index + 1)};
}

std::optional<std::string_view> TableRow::Find(std::string_view column) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if (ColumnAt(i) == column) return TextAt(i);
  }
  return std::nullopt;
}

// Makes a new list of names even for a known column, since other rows may share the old one. The
// old block lives until the new row is complete, so `text` may be a view into this very row.
void TableRow::Set(std::string_view column, std::string_view text) {
  auto names = std::make_shared<std::vector<std::string>>();
  std::vector<std::string_view> texts;
  for (std::size_t i = 0; i < size(); ++i) {
    names->push_back(ColumnAt(i));
    texts.push_back(ColumnAt(i) == column ? text : TextAt(i));
  }
  if (!Find(column)) {
    names->emplace_back(column);
    texts.push_back(text);
  }
  *this = TableRow(std::move(names), texts);
}

Table TableFromJson(const Value& rows) {
  // Lives for one call, so column lists are shared within a table but not between tables.
  RowMaker maker;
  Table table;
  table.reserve(rows.AsList().size());
  for (const Value& row : rows.AsList()) table.push_back(maker.From(row.AsMap()));
  return table;
}

}  // namespace kq

constinit const vexa::CollectionOperations vexa::TypeTraits<kq::TableRow>::operations{
    .size = [](const void* row) { return static_cast<const kq::TableRow*>(row)->size(); },
    .forEach =
        [](const void* collection, const CollectionOperations::Visitor& visit) {
          const auto& row = *static_cast<const kq::TableRow*>(collection);
          std::string text;
          // One string is reused for all cells, so a visitor must copy a text that it wants to
          // keep.
          for (std::size_t i = 0; i < row.size(); ++i) visit(&row.ColumnAt(i), &text.assign(row.TextAt(i)));
        },
    .add =
        [](void* row, void* column, void* text) {
          static_cast<kq::TableRow*>(row)->Set(*static_cast<std::string*>(column),
                                               *static_cast<std::string*>(text));
        },
};
