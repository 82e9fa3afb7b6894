#include "engine/clr/image/metadata.h"

#include <bit>
#include <utility>

#include "engine/base/utf16.h"

namespace vexa::clr::image {
namespace {

constexpr std::uint32_t kRootSignature = 0x424A5342;
/// A tag of a coded index that stands for no table.
constexpr Table kUnused = kTableCount;

ByteView Entry(ByteView heap, std::uint32_t index) {
  Reader reader(heap, index);
  return reader.Take(reader.Compressed());
}

}  // namespace

ByteView Reader::Take(std::size_t count) {
  Require(count <= _rest.size(), "it is cut short, or points beyond its end");
  return std::exchange(_rest, _rest.subspan(count)).first(count);
}

std::uint32_t Reader::Number(std::size_t size) {
  const ByteView bytes = Take(size);
  std::uint32_t number = 0;
  while (size-- > 0) number = number << 8 | bytes[size];
  return number;
}

std::uint32_t Reader::Compressed() {
  const std::uint32_t first = Number(1);
  Require(first < 0xE0, "a number is malformed");
  if (first < 0x80) return first;
  std::uint32_t number = first & (first < 0xC0 ? 0x3F : 0x1F);
  for (const std::uint8_t byte : Take(first < 0xC0 ? 1 : 3)) number = number << 8 | byte;
  return number;
}

std::map<std::string_view, ByteView> ReadStreams(ByteView root) {
  Reader reader(root);
  Require(reader.Number(4) == kRootSignature, "its metadata has no signature");
  reader.Take(8);
  const std::uint32_t versionSize = reader.Number(4);
  Require(versionSize % 4 == 0, "its version is malformed");
  reader.Take(versionSize + std::size_t{2});

  std::map<std::string_view, ByteView> streams;
  for (std::uint32_t count = reader.Number(2); count > 0; --count) {
    Reader content(root, reader.Number(4));
    const std::uint32_t size = reader.Number(4);
    const std::string_view name = AsText(reader.Rest()).substr(0, AsText(reader.Rest()).find('\0'));
    reader.Take(name.size() / 4 * 4 + 4);
    Require(streams.emplace(name, content.Take(size)).second, "it has two streams of one name");
  }
  return streams;
}

struct Metadata::Column {
  enum Kind {
    Short,
    Long,
    String,
    Guid,
    Blob,
    Row,       ///< of one of `tables`; with several, the low bits tell which
    MaybeRow,  ///< the same, or none
    Run,       ///< the first row of a run that ends where the next one begins
  };

  Column(Kind kind, std::vector<Table> tables = {}) : kind(kind), tables(std::move(tables)) {}
  Column(Table table) : Column(Row, {table}) {}

  int TagBits() const { return static_cast<int>(std::bit_width(tables.size() - 1)); }

  Kind kind;
  std::vector<Table> tables;
};

const std::vector<Metadata::Column>& Metadata::ColumnsOf(Table table) {
  static const std::map<Table, std::vector<Column>> schema = [] {
    using enum Column::Kind;
    const auto type = Column(Row, {kTypeDef, kTypeRef, kTypeSpec});
    const auto method = Column(Row, {kMethod, kMemberRef});
    const auto implementation = Column(MaybeRow, {kFile, kAssemblyRef, kExportedType});
    const auto attributed = Column(Row, {kMethod,           kField,        kTypeRef,
                                         kTypeDef,          kParam,        kInterfaceImpl,
                                         kMemberRef,        kModule,       kDeclSecurity,
                                         kProperty,         kEvent,        kStandAloneSig,
                                         kModuleRef,        kTypeSpec,     kAssembly,
                                         kAssemblyRef,      kFile,         kExportedType,
                                         kManifestResource, kGenericParam, kGenericParamConstraint,
                                         kMethodSpec});
    const auto run = [](Table of) { return Column(Run, {of}); };
    return std::map<Table, std::vector<Column>>{
        {kModule, {Short, String, Guid, Guid, Guid}},
        {kTypeRef, {Column(Row, {kModule, kModuleRef, kAssemblyRef, kTypeRef}), String, String}},
        {kTypeDef, {Long, String, String, Column(MaybeRow, type.tables), run(kField), run(kMethod)}},
        {kField, {Short, String, Blob}},
        {kMethod, {Long, Short, Short, String, Blob, run(kParam)}},
        {kParam, {Short, Short, String}},
        {kInterfaceImpl, {kTypeDef, type}},
        {kMemberRef, {Column(Row, {kTypeDef, kTypeRef, kModuleRef, kMethod, kTypeSpec}), String, Blob}},
        {kConstant, {Short, Column(Row, {kField, kParam, kProperty}), Blob}},
        {kCustomAttribute, {attributed, Column(Row, {kUnused, kUnused, kMethod, kMemberRef, kUnused}), Blob}},
        {kFieldMarshal, {Column(Row, {kField, kParam}), Blob}},
        {kDeclSecurity, {Short, Column(Row, {kTypeDef, kMethod, kAssembly}), Blob}},
        {kClassLayout, {Short, Long, kTypeDef}},
        {kFieldLayout, {Long, kField}},
        {kStandAloneSig, {Blob}},
        {kEventMap, {kTypeDef, run(kEvent)}},
        {kEvent, {Short, String, Column(MaybeRow, type.tables)}},
        {kPropertyMap, {kTypeDef, run(kProperty)}},
        {kProperty, {Short, String, Blob}},
        {kMethodSemantics, {Short, kMethod, Column(Row, {kEvent, kProperty})}},
        {kMethodImpl, {kTypeDef, method, method}},
        {kModuleRef, {String}},
        {kTypeSpec, {Blob}},
        {kImplMap, {Short, Column(Row, {kField, kMethod}), String, kModuleRef}},
        {kFieldRva, {Long, kField}},
        {kAssembly, {Long, Short, Short, Short, Short, Long, Blob, String, String}},
        {kAssemblyRef, {Short, Short, Short, Short, Long, Blob, String, String, Blob}},
        {kFile, {Long, String, Blob}},
        {kExportedType, {Long, Long, String, String, implementation}},
        {kManifestResource, {Long, Long, String, implementation}},
        {kNestedClass, {kTypeDef, kTypeDef}},
        {kGenericParam, {Short, Short, Column(Row, {kTypeDef, kMethod}), String}},
        {kMethodSpec, {method, Blob}},
        {kGenericParamConstraint, {kGenericParam, type}},
    };
  }();
  const auto found = schema.find(table);
  Require(found != schema.end(), "it has a table that no compiler writes");
  return found->second;
}

Metadata::Metadata(ByteView root) {
  std::map<std::string_view, ByteView> streams = ReadStreams(root);
  _strings = streams["#Strings"];
  _blobs = streams["#Blob"];
  _userStrings = streams["#US"];
  _guids = streams["#GUID"];
  const std::string_view names = AsText(_strings);
  Require(names.ends_with('\0') && utf16::Sanitize(names) == names, "its names are malformed");
  Require(_guids.size() >= 16, "it has no identity");

  LayOut(Reader(streams["#~"]));
  for (std::size_t table = 0; table < kTableCount; ++table) {
    for (std::size_t column = 1; column < _tables[table].offsets.size(); ++column)
      CheckColumn(Table(table), column - 1);
  }
}

void Metadata::LayOut(Reader tables) {
  tables.Take(6);
  _wideHeaps = tables.Number(2);
  Require((_wideHeaps & 0xF8) == 0, "its tables have unknown flags");
  std::uint64_t present = tables.Number(4);
  present |= std::uint64_t{tables.Number(4)} << 32;
  Require(present >> kTableCount == 0, "it has a table that no compiler writes");
  tables.Take(8);
  for (std::size_t table = 0; table < kTableCount; ++table) {
    if (present >> table & 1) _tables[table].rows = tables.Number(4);
  }
  for (std::size_t table = 0; table < kTableCount; ++table) {
    Layout& layout = _tables[table];
    if (layout.rows == 0) continue;
    layout.offsets = {0};
    for (const Column& column : ColumnsOf(Table(table)))
      layout.offsets.push_back(layout.offsets.back() + SizeOf(column));
    layout.bytes = tables.Take(layout.rows * layout.offsets.back());
  }
}

std::size_t Metadata::SizeOf(const Column& column) const {
  if (column.kind <= Column::Long) return column.kind == Column::Long ? 4 : 2;
  if (column.kind <= Column::Blob) return _wideHeaps >> (column.kind - Column::String) & 1 ? 4 : 2;
  for (const Table table : column.tables) {
    if (table != kUnused && Rows(table) >> (16 - column.TagBits()) != 0) return 4;
  }
  return 2;
}

void Metadata::CheckColumn(Table table, std::size_t index) const {
  const Column& column = ColumnsOf(table)[index];
  std::uint32_t previous = 1;
  for (std::uint32_t row = 1; row <= Rows(table); ++row) {
    const std::uint32_t cell = Cell(table, row, index);
    if (column.kind == Column::String) {
      Require(cell < _strings.size() && (_strings[cell] & 0xC0) != 0x80, "a name is out of range");
    } else if (column.kind == Column::Guid) {
      Require(cell <= _guids.size() / 16, "an identity is out of range");
    } else if (column.kind == Column::Blob) {
      Blob(cell);
    } else if (column.kind == Column::Run) {
      Require(cell >= previous && (row > 1 || cell == 1) && cell <= Rows(column.tables[0]) + 1,
              "members are out of order");
      previous = cell;
    } else if (!column.tables.empty() && !(column.kind == Column::MaybeRow && cell == 0)) {
      const std::uint32_t tag = cell & ((1u << column.TagBits()) - 1);
      const std::uint32_t target = cell >> column.TagBits();
      Require(tag < column.tables.size() && column.tables[tag] != kUnused && target != 0 &&
                  target <= Rows(column.tables[tag]),
              "a reference is out of range");
    }
  }
}

std::uint32_t Metadata::Cell(Table table, std::uint32_t row, std::size_t column) const {
  const auto& [rows, offsets, bytes] = _tables[table];
  return Reader(bytes, (row - 1) * offsets.back() + offsets[column])
      .Number(offsets[column + 1] - offsets[column]);
}

ByteView Metadata::Blob(std::uint32_t index) const {
  return Entry(_blobs, index);
}

ByteView Metadata::UserString(std::uint32_t index) const {
  return Entry(_userStrings, index);
}

}  // namespace vexa::clr::image
