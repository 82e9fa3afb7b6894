// The reader of the game servers' stream: it is cut at places the input chooses, and every frame that it
// gives, written again, reads back the same.
#include "net/tcp/frame.h"
#include "core/settings/build_settings.h"
#include "engine/base/utf16.h"
#include "fuzz/fuzz.h"

namespace {

using namespace kq;

constexpr std::size_t kLengthAt = 8;
constexpr std::size_t kCheckCodeAt = 1;

/// Gives each whole frame of the stream the check code that it should have, so that the fuzzer gets past it
/// to the payloads.
void MendCheckCodes(Bytes& stream) {
  for (std::size_t at = 0; stream.size() - at >= TcpDefine::TCP_HEADSIZE;) {
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) length |= std::uint32_t{stream[at + kLengthAt + i]} << (8 * i);
    if (length < TcpDefine::TCP_HEADSIZE || length > stream.size() - at) return;
    std::uint8_t code = BuildSettings::Current().frameCheckSeed;
    for (std::size_t i = 2; i < length; ++i) code ^= stream[at + i];
    stream[at + kCheckCodeAt] = code;
    at += length;
  }
}

void RequireWrittenAgain(const Frame& frame) {
  if (!frame.text) return;
  const Payload payload(*frame.text);
  if (!payload.Fits()) return;
  FrameReader again;
  again.Append(WriteFrame(frame.mainCmd, frame.subCmd, payload));
  const std::optional<Frame> back = again.Next();
  KQ_FUZZ_REQUIRE(back && back->Is(frame.mainCmd, frame.subCmd) && back->text);
  // A text that is no UTF-8 is mended when it travels plain, not when it travels compressed.
  KQ_FUZZ_REQUIRE(utf16::Sanitize(*back->text) == utf16::Sanitize(*frame.text));
  KQ_FUZZ_REQUIRE(!again.Next());
}

}  // namespace

KQ_FUZZER(FuzzFrames) {
  if (input.empty()) return;
  // The first byte says how the rest is cut, and whether its check codes are mended.
  const std::uint8_t how = input[0];
  Bytes stream(input.begin() + 1, input.end());
  if (how & 1) MendCheckCodes(stream);
  const std::size_t piece = 1 + (how >> 1) * 37;

  FrameReader reader;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    try {
      reader.Append(ByteView(stream).subspan(at, std::min(piece, stream.size() - at)));
      while (const std::optional<Frame> frame = reader.Next()) RequireWrittenAgain(*frame);
    } catch (const FrameError&) {
      reader.Clear();
    }
  }
}
