#include "engine/clr/image/image_check.h"

#include <fmt/core.h>

#include "engine/base/error.h"
#include "engine/clr/image/code_check.h"

namespace vexa::clr {
namespace {

using namespace image;

/// The portable executable around the metadata.
class Executable {
 public:
  explicit Executable(ByteView file) {
    Require(AsText(file).starts_with("MZ"), "it has no executable header");
    Reader header(file, Reader(file, 0x3C).Number(4));
    Require(header.Number(4) == 0x4550, "it has no executable header");
    header.Take(2);
    const std::uint32_t sectionCount = header.Number(2);
    header.Take(12);
    const std::uint32_t optionalSize = header.Number(2);
    header.Take(2);
    const ByteView optional = header.Take(optionalSize);
    const std::uint32_t magic = Reader(optional).Number(2);
    Require((magic == 0x10B && optionalSize == 224) || (magic == 0x20B && optionalSize == 240),
            "its header is malformed");
    const auto directory = [&](std::size_t index) {
      return Reader(optional.last(8 * kDirectoryCount), 8 * index);
    };
    _cliHeader = directory(kCliDirectory).Number(4);

    for (std::uint32_t i = 0; i < sectionCount; ++i) {
      Reader section(header.Take(40), 12);
      const std::uint32_t address = section.Number(4);
      const std::uint32_t size = section.Number(4);
      _sections.emplace_back(address, Reader(file, section.Number(4)).Take(size));
    }
    CheckDebugEntries(file, directory(kDebugDirectory));
  }

  ByteView MetadataRoot() const {
    Require(_cliHeader != 0, "it holds no CLI code");
    Reader header(Reader(From(_cliHeader)).Take(72), 8);
    Reader root(From(header.Number(4)));
    return root.Take(header.Number(4));
  }

  /// The rest of the section that holds this address.
  ByteView From(std::uint32_t address) const {
    for (const auto& [start, bytes] : _sections) {
      if (address >= start && address - start < bytes.size()) return bytes.subspan(address - start);
    }
    throw Damage{"an address lies in no section"};
  }

 private:
  static constexpr std::size_t kDebugDirectory = 6;
  static constexpr std::size_t kCliDirectory = 14;
  static constexpr std::size_t kDirectoryCount = 16;

  void CheckDebugEntries(ByteView file, Reader directory) const {
    const std::uint32_t address = directory.Number(4);
    const std::uint32_t size = directory.Number(4);
    if (size == 0) return;
    for (Reader entries(Reader(From(address)).Take(size)); !entries.Rest().empty();) {
      Reader entry(entries.Take(28), 16);
      const std::uint32_t dataSize = entry.Number(4);
      entry.Take(4);
      Reader(file, entry.Number(4)).Take(dataSize);
    }
  }

  std::uint32_t _cliHeader = 0;
  std::vector<std::pair<std::uint32_t, ByteView>> _sections;
};

/// `next` gives the row that a row leads to, or 0.
template <class F>
void RequireNoCircle(std::uint32_t rows, F next) {
  constexpr int kLongestChain = 256;
  for (std::uint32_t start = 1; start <= rows; ++start) {
    int steps = 0;
    for (std::uint32_t row = start; row != 0; row = next(row))
      Require(++steps <= kLongestChain, "a class is its own base or container");
  }
}

void CheckClasses(const Metadata& metadata) {
  RequireNoCircle(metadata.Rows(kTypeDef), [&](std::uint32_t row) {
    const std::uint32_t base = metadata.Cell(kTypeDef, row, 3);
    return (base & 3) == 0 ? base >> 2 : 0;
  });
  RequireNoCircle(metadata.Rows(kTypeRef), [&](std::uint32_t row) {
    const std::uint32_t scope = metadata.Cell(kTypeRef, row, 0);
    return (scope & 3) == 3 ? scope >> 2 : 0;
  });
  std::vector<std::uint32_t> outer(metadata.Rows(kTypeDef) + 1);
  for (std::uint32_t row = 1; row <= metadata.Rows(kNestedClass); ++row)
    outer[metadata.Cell(kNestedClass, row, 0)] = metadata.Cell(kNestedClass, row, 1);
  RequireNoCircle(metadata.Rows(kTypeDef), [&](std::uint32_t row) { return outer[row]; });
}

void CheckAttributes(const Metadata& metadata) {
  for (std::uint32_t row = 1; row <= metadata.Rows(kCustomAttribute); ++row) {
    const std::uint32_t constructor = metadata.Cell(kCustomAttribute, row, 1);
    const bool isMemberRef = (constructor & 7) == 3;
    Require(!isMemberRef || (metadata.Cell(kMemberRef, constructor >> 3, 0) & 7) == 1,
            "an attribute is of no class");
  }
}

/// The runtime searches these tables by halving.
void CheckOrder(const Metadata& metadata) {
  const std::pair<Table, std::size_t> keys[] = {
      {kInterfaceImpl, 0}, {kConstant, 1},    {kCustomAttribute, 0}, {kMethodSemantics, 2},
      {kMethodImpl, 0},    {kNestedClass, 0}, {kGenericParam, 2}};
  for (const auto& [table, column] : keys) {
    for (std::uint32_t row = 2; row <= metadata.Rows(table); ++row)
      Require(metadata.Cell(table, row - 1, column) <= metadata.Cell(table, row, column),
              "a table is out of order");
  }
}

void CheckExecutable(ByteView file) {
  const Executable executable(file);
  const Metadata metadata(executable.MetadataRoot());
  Require(metadata.Rows(kModule) == 1 && metadata.Rows(kAssembly) == 1 && metadata.Rows(kTypeDef) != 0,
          "it has no manifest");
  CheckOrder(metadata);
  CheckClasses(metadata);
  CheckAttributes(metadata);
  CheckSignatures(metadata);
  for (std::uint32_t row = 1; row <= metadata.Rows(kMethod); ++row) {
    if (const std::uint32_t body = metadata.Cell(kMethod, row, 0))
      CheckMethodBody(metadata, executable.From(body));
  }
  for (std::uint32_t row = 1; row <= metadata.Rows(kFieldRva); ++row)
    executable.From(metadata.Cell(kFieldRva, row, 0));
}

void CheckSymbolFile(ByteView file) {
  if (AsText(file).starts_with("BSJB"))
    return Require(ReadStreams(file).contains("#Pdb"), "they have no #Pdb stream");
  Require(AsText(file).starts_with("\x14\xA6\x7F\xFD\x23\x26\xE8\x45"),
          "they are neither an .mdb nor a portable .pdb file");
  Require(Reader(file, 32).Number(4) == file.size(), "they are cut short");
}

void Check(void (*check)(ByteView), ByteView file, std::string_view what) {
  try {
    check(file);
  } catch (const Damage& damage) {
    throw ArgumentError(fmt::format("not {}: {}", what, damage.problem));
  }
}

}  // namespace

void CheckAssembly(ByteView file) {
  Check(CheckExecutable, file, "a valid assembly");
}

void CheckSymbols(ByteView file) {
  Check(CheckSymbolFile, file, "valid debug symbols");
}

}  // namespace vexa::clr
