#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/base/bytes.h"

/// Reads the file format of ECMA-335, partition II, trusting nothing. Whatever is out of place throws a
/// Damage.
namespace vexa::clr::image {

struct Damage {
  const char* problem;
};

inline void Require(bool holds, const char* problem) {
  if (!holds) throw Damage{problem};
}

/// Little-endian numbers from a range of bytes, never beyond it.
class Reader {
 public:
  explicit Reader(ByteView bytes, std::size_t start = 0) : _rest(bytes) { Take(start); }

  ByteView Take(std::size_t count);
  std::uint32_t Number(std::size_t size);
  /// The form of one, two or four bytes that signatures and blob lengths have.
  std::uint32_t Compressed();

  ByteView Rest() const { return _rest; }

 private:
  ByteView _rest;
};

// clang-format off
enum Table : std::uint8_t {
  kModule, kTypeRef, kTypeDef, kFieldPtr, kField, kMethodPtr, kMethod, kParamPtr, kParam, kInterfaceImpl,
  kMemberRef, kConstant, kCustomAttribute, kFieldMarshal, kDeclSecurity, kClassLayout, kFieldLayout,
  kStandAloneSig, kEventMap, kEventPtr, kEvent, kPropertyMap, kPropertyPtr, kProperty, kMethodSemantics,
  kMethodImpl, kModuleRef, kTypeSpec, kImplMap, kFieldRva, kEncLog, kEncMap, kAssembly, kAssemblyProcessor,
  kAssemblyOs, kAssemblyRef, kAssemblyRefProcessor, kAssemblyRefOs, kFile, kExportedType, kManifestResource,
  kNestedClass, kGenericParam, kMethodSpec, kGenericParamConstraint, kTableCount
};
// clang-format on

/// The streams of a metadata root, by name.
std::map<std::string_view, ByteView> ReadStreams(ByteView root);

/// The tables of an assembly. Once it is constructed, every index in them is known to be in range.
class Metadata {
 public:
  explicit Metadata(ByteView root);

  std::uint32_t Rows(Table table) const { return _tables[table].rows; }
  /// Rows count from 1, as in tokens.
  std::uint32_t Cell(Table table, std::uint32_t row, std::size_t column) const;
  ByteView Blob(std::uint32_t index) const;
  ByteView UserString(std::uint32_t index) const;

 private:
  struct Column;
  struct Layout {
    std::uint32_t rows = 0;
    /// Where each column begins in a row, and last the size of a row.
    std::vector<std::size_t> offsets;
    ByteView bytes;
  };

  static const std::vector<Column>& ColumnsOf(Table table);

  void LayOut(Reader tables);
  std::size_t SizeOf(const Column& column) const;
  void CheckColumn(Table table, std::size_t index) const;

  ByteView _strings;
  ByteView _blobs;
  ByteView _userStrings;
  ByteView _guids;
  std::uint32_t _wideHeaps = 0;
  std::array<Layout, kTableCount> _tables;
};

}  // namespace vexa::clr::image
