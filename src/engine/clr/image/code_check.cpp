#include "engine/clr/image/code_check.h"

#include <mono/metadata/blob.h>

#include <algorithm>

namespace vexa::clr::image {
namespace {

constexpr const char* kBadSignature = "a signature is malformed";
constexpr const char* kBadBody = "the code of a method is malformed";

class SignatureCheck {
 public:
  SignatureCheck(const Metadata& metadata, ByteView blob) : _metadata(metadata), _reader(blob) {}

  /// Any signature that begins with its kind. `allowed` has a bit for each kind.
  void Tagged(std::uint32_t allowed) {
    const std::uint32_t first = _reader.Number(1);
    const std::uint32_t kind = first & 0x0F;
    Require(allowed >> kind & 1, kBadSignature);
    if (1u << kind == kFieldKind) return Type();
    if (first & kGenericFlag) Require(_reader.Compressed() < kMaxCount, kBadSignature);
    const std::uint32_t count = _reader.Compressed();
    if (!(1u << kind & (kLocalsKind | kArgumentsKind))) Type(true);
    for (std::uint32_t i = 0; i < count; ++i) Type();
  }

  void Type(bool mayBeVoid = false) {
    Require(++_depth < 64, kBadSignature);
    const std::uint32_t element = _reader.Number(1);
    Require(element != MONO_TYPE_VOID || mayBeVoid, kBadSignature);
    Operands(element, mayBeVoid);
    --_depth;
  }

  static constexpr std::uint32_t kMethodKinds = 0x3F;
  static constexpr std::uint32_t kFieldKind = 1 << 6;
  static constexpr std::uint32_t kLocalsKind = 1 << 7;
  static constexpr std::uint32_t kPropertyKind = 1 << 8;
  static constexpr std::uint32_t kArgumentsKind = 1 << 10;

 private:
  static constexpr std::uint32_t kGenericFlag = 0x10;
  static constexpr std::uint32_t kMaxCount = 256;

  void Operands(std::uint32_t element, bool mayBeVoid) {
    switch (element) {
      case MONO_TYPE_CMOD_REQD:
      case MONO_TYPE_CMOD_OPT:
        TypeToken();
        return Type(mayBeVoid);
      case MONO_TYPE_PTR:
      case MONO_TYPE_BYREF:
      case MONO_TYPE_SZARRAY:
      case MONO_TYPE_PINNED:
      case MONO_TYPE_SENTINEL:
        return Type(element == MONO_TYPE_PTR);
      case MONO_TYPE_VALUETYPE:
      case MONO_TYPE_CLASS:
        return TypeToken();
      case MONO_TYPE_VAR:
      case MONO_TYPE_MVAR:
        return Require(_reader.Compressed() < kMaxCount, kBadSignature);
      case MONO_TYPE_ARRAY:
        return ArrayShape();
      case MONO_TYPE_GENERICINST:
        return GenericInstance();
      case MONO_TYPE_FNPTR:
        return Tagged(kMethodKinds);
      default:
        Require((element >= MONO_TYPE_VOID && element <= MONO_TYPE_STRING) ||
                    element == MONO_TYPE_TYPEDBYREF || element == MONO_TYPE_I || element == MONO_TYPE_U ||
                    element == MONO_TYPE_OBJECT,
                kBadSignature);
    }
  }

  void TypeToken() {
    constexpr Table tables[] = {kTypeDef, kTypeRef, kTypeSpec};
    const std::uint32_t coded = _reader.Compressed();
    Require((coded & 3) != 3 && coded >> 2 != 0 && coded >> 2 <= _metadata.Rows(tables[coded & 3]),
            kBadSignature);
  }

  void ArrayShape() {
    Type();
    const std::uint32_t rank = _reader.Compressed();
    Require(rank != 0 && rank <= 32, kBadSignature);
    for (int sizesThenBounds = 0; sizesThenBounds < 2; ++sizesThenBounds) {
      for (std::uint32_t count = _reader.Compressed(); count > 0; --count) _reader.Compressed();
    }
  }

  void GenericInstance() {
    const std::uint32_t kind = _reader.Number(1);
    Require(kind == MONO_TYPE_CLASS || kind == MONO_TYPE_VALUETYPE, kBadSignature);
    TypeToken();
    std::uint32_t count = _reader.Compressed();
    Require(count != 0, kBadSignature);
    for (; count > 0; --count) Type();
  }

  const Metadata& _metadata;
  Reader _reader;
  int _depth = 0;
};

// clang-format off
enum Operand : std::uint8_t {
  NoSuchInstruction, InlineNone, ShortInlineI, ShortInlineVar, InlineVar, InlineI, ShortInlineR, InlineI8, InlineR,
  ShortInlineBrTarget, InlineBrTarget, InlineSwitch, InlineString, InlineField, InlineMethod, InlineType, InlineSig,
  InlineTok
};
// clang-format on

constexpr std::uint32_t kLongPrefix = 0xFE;

/// By the byte of an instruction, and from 256 on by the second byte of a long one.
constexpr std::array<Operand, 512> kOperands = [] {
  std::array<Operand, 512> operands{};
  const auto note = [&](std::string_view name, Operand operand, std::uint32_t first, std::uint32_t second) {
    const bool isReal =
        !name.starts_with("unused") && !name.starts_with("prefix") && name != "illegal" && name != "endmac";
    if (isReal && first >= kLongPrefix) operands[second + (first == kLongPrefix ? 256 : 0)] = operand;
  };
#define OPDEF(id, name, pop, push, operand, kind, size, first, second, flow) \
  note(name, operand, first, second);
#include <mono/cil/opcode.def>
#undef OPDEF
  return operands;
}();

class BodyCheck {
 public:
  BodyCheck(const Metadata& metadata, ByteView code)
      : _metadata(metadata), _code(code), _reader(code), _isStart(code.size()) {}

  void Instructions() {
    while (!_reader.Rest().empty()) {
      _isStart[Position()] = true;
      const std::uint32_t first = _reader.Number(1);
      Operands(kOperands[first == kLongPrefix ? 256 + _reader.Number(1) : first]);
    }
    for (const std::int64_t target : _targets) RequireStart(target);
  }

  void Handlers(Reader section) {
    const std::uint32_t kind = section.Number(1);
    const bool isFat = kind & 0x40;
    Require((kind & ~0x40u) == 1, kBadBody);
    const std::uint32_t size = section.Number(3) & (isFat ? ~0u : 0xFF);
    for (std::uint32_t count = size / (isFat ? 24 : 12); count > 0; --count) {
      const std::uint32_t flags = section.Number(isFat ? 4 : 2);
      for (int guardedThenHandler = 0; guardedThenHandler < 2; ++guardedThenHandler) {
        const std::int64_t start = section.Number(isFat ? 4 : 2);
        const std::int64_t end = start + section.Number(isFat ? 4 : 1);
        RequireStart(start);
        if (end != std::ssize(_code)) RequireStart(end);
      }
      const std::uint32_t caught = section.Number(4);
      if (flags == 0) Token(caught, {kTypeDef, kTypeRef, kTypeSpec});
      if (flags == 1) RequireStart(caught);
      Require(flags <= 2 || flags == 4, kBadBody);
    }
  }

  void Token(std::uint32_t token, std::initializer_list<Table> tables) const {
    const auto table = static_cast<Table>(token >> 24);
    const std::uint32_t row = token & 0xFFFFFF;
    Require(std::count(tables.begin(), tables.end(), table) != 0 && row != 0 && row <= _metadata.Rows(table),
            kBadBody);
  }

 private:
  std::int64_t Position() const { return std::ssize(_code) - std::ssize(_reader.Rest()); }
  void RequireStart(std::int64_t at) const {
    Require(at >= 0 && at < std::ssize(_code) && _isStart[at], kBadBody);
  }

  void Operands(Operand operand) {
    constexpr std::size_t sizes[] = {0, 0, 1, 1, 2, 4, 4, 8, 8};
    Require(operand != NoSuchInstruction, kBadBody);
    if (operand <= InlineR) return void(_reader.Take(sizes[operand]));

    const std::uint32_t number = _reader.Number(operand == ShortInlineBrTarget ? 1 : 4);
    switch (operand) {
      case ShortInlineBrTarget:
        return _targets.push_back(Position() + static_cast<std::int8_t>(number));
      case InlineBrTarget:
        return _targets.push_back(Position() + static_cast<std::int32_t>(number));
      case InlineSwitch:
        for (Reader jumps(_reader.Take(number * std::size_t{4})); !jumps.Rest().empty();)
          _targets.push_back(Position() + static_cast<std::int32_t>(jumps.Number(4)));
        return;
      case InlineString:
        Require(number >> 24 == 0x70, kBadBody);
        return void(_metadata.UserString(number & 0xFFFFFF));
      case InlineField:
        return Token(number, {kField, kMemberRef});
      case InlineMethod:
        return Token(number, {kMethod, kMemberRef, kMethodSpec});
      case InlineType:
        return Token(number, {kTypeDef, kTypeRef, kTypeSpec});
      case InlineSig:
        return Token(number, {kStandAloneSig});
      default:
        return Token(number, {kTypeDef, kTypeRef, kTypeSpec, kField, kMethod, kMemberRef, kMethodSpec});
    }
  }

  const Metadata& _metadata;
  ByteView _code;
  Reader _reader;
  std::vector<bool> _isStart;
  std::vector<std::int64_t> _targets;
};

}  // namespace

void CheckSignatures(const Metadata& metadata) {
  using S = SignatureCheck;
  const std::tuple<Table, std::size_t, std::uint32_t> columns[] = {
      {kField, 2, S::kFieldKind},
      {kMethod, 4, S::kMethodKinds},
      {kMemberRef, 2, S::kMethodKinds | S::kFieldKind},
      {kStandAloneSig, 0, S::kMethodKinds | S::kFieldKind | S::kLocalsKind},
      {kProperty, 2, S::kPropertyKind},
      {kMethodSpec, 1, S::kArgumentsKind},
  };
  for (const auto& [table, column, kinds] : columns) {
    for (std::uint32_t row = 1; row <= metadata.Rows(table); ++row)
      S(metadata, metadata.Blob(metadata.Cell(table, row, column))).Tagged(kinds);
  }
  for (std::uint32_t row = 1; row <= metadata.Rows(kTypeSpec); ++row)
    S(metadata, metadata.Blob(metadata.Cell(kTypeSpec, row, 0))).Type();
}

void CheckMethodBody(const Metadata& metadata, ByteView bytes) {
  Reader reader(bytes);
  const std::uint32_t flags = reader.Number(1);
  if ((flags & 3) == 2) return BodyCheck(metadata, reader.Take(flags >> 2)).Instructions();

  Require((flags & 3) == 3 && reader.Number(1) == 0x30, kBadBody);
  reader.Take(2);
  const std::uint32_t size = reader.Number(4);
  const std::uint32_t locals = reader.Number(4);
  BodyCheck body(metadata, reader.Take(size));
  if (locals != 0) body.Token(locals, {kStandAloneSig});
  body.Instructions();
  if (flags & 8) body.Handlers(Reader(reader.Rest(), -size % 4));
}

}  // namespace vexa::clr::image
