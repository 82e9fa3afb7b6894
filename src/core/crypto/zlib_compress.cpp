/*
 * Packs and unpacks whole zlib streams in memory. The stream, text and file forms load their
 * entire input, pass it to CompressBytes or DecompressBytes, and store the result in their own
 * form. Streams and files share one helper each, which takes the direction as a Transcoder. A
 * failed conversion travels up as none, which becomes a null stream or false; Inflate also throws,
 * but DecompressBytes logs that and turns it into none.
 */
#include "core/crypto/zlib_compress.h"

#define ZLIB_CONST
#include <zlib.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "core/text/encoding.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/files.h"

namespace kq {
namespace {

using Transcoder = std::optional<Bytes> (*)(ByteView);

// The first argument fills both places marked {0}, so the two lengths in the message are always
// equal.
void LogFailedCopy(std::size_t length, std::string_view problem) {
  Log::Error("解压异常: curindex:0 inputLen:{0}， readlen:{0}， errmsg:{1}", length, problem);
}

/// None when the input ends before its stream does.
std::optional<Bytes> Inflate(ByteView input) {
  constexpr std::size_t kLargestStep = 1 << 20;
  constexpr std::size_t kUsualRatio = 12;

  // The zeroed fields matter: null allocators make zlib use its own, and an avail_out of 0 lets
  // the loop below start.
  z_stream stream{};
  // zlib counts the input in a uInt, so the size is tested before the cast. If it is too large,
  // inflateInit does not run and there is nothing to release.
  if (input.size() > UINT_MAX || inflateInit(&stream) != Z_OK) throw Error("the input is too large");
  const ScopeExit release([&] { inflateEnd(&stream); });
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());

  // Reserved pages cost nothing until a step reaches them, and a good guess spares moving the output.
  Bytes output;
  // The added 256 keeps the step above zero for an empty input. For 1000 bytes the capacity is at
  // least 12256 and is used as one step; for 1 MiB it is 12 MiB or more, filled in steps of 1 MiB.
  output.reserve(std::min(input.size() * kUsualRatio, 64 * kLargestStep) + 256);
  const std::size_t step = std::min(output.capacity(), kLargestStep);
  int status = Z_OK;
  // Goes on only while a step was filled to the brim. Room left over with Z_OK means that the
  // input ran out.
  while (status == Z_OK && stream.avail_out == 0) {
    // Tested before growing, so the buffer passes the limit by less than one step.
    if (output.size() >= ZlibCompress::kLargestInflated) throw Error("the inflated data are too large");
    output.resize(output.size() + step);
    // Resizing may move the buffer, so the pointer is worked out afresh. The earlier steps were
    // full, so total_out is the size before this resize.
    stream.next_out = output.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(step);
    status = inflate(&stream, Z_NO_FLUSH);
  }
  // Z_BUF_ERROR means that no progress was possible: the last step had been filled exactly and no
  // input remained. Both cases are a stream cut short.
  if (status == Z_OK || status == Z_BUF_ERROR) return std::nullopt;
  // What is left includes corrupt data and a stream that needs a preset dictionary. zlib does not
  // set msg for all of them, hence the general text.
  if (status != Z_STREAM_END) throw Error(stream.msg ? stream.msg : zError(status));
  // Cuts off the unused part of the last step. Input bytes that follow the end of the stream are
  // ignored.
  output.resize(stream.total_out);
  return output;
}

std::shared_ptr<std::stringstream> TranscodeStream(std::istream& source, Transcoder transcode) {
  // A stream that cannot tell its position gives null here, before CopyStream would throw for it.
  if (!source || source.tellg() < 0) return nullptr;
  std::stringstream whole;
  ZlibCompress::CopyStream(source, whole);
  // The view avoids a second copy of the input, and is valid because the stringstream outlives the
  // call.
  const std::optional<Bytes> result = transcode(AsBytes(whole.view()));
  if (!result) return nullptr;
  auto output = std::make_shared<std::stringstream>();
  *output << AsText(*result);
  return output;
}

bool TranscodeFile(const std::string& source, const std::string& destination, Transcoder transcode) {
  const Bytes input = files::Read(source);
  // Append mode creates a missing file but does not empty an existing one. A destination that
  // cannot be opened is thus found before the work starts, and old contents survive a failed
  // conversion.
  if (!std::ofstream(destination, std::ios::app)) throw FileError(destination, "cannot be created");
  const std::optional<Bytes> output = transcode(input);
  if (!output) return false;
  try {
    files::Write(destination, *output);
    return true;
  } catch (const FileError& error) {
    LogFailedCopy(input.size(), error.what());
    return false;
  }
}

}  // namespace

std::optional<Bytes> ZlibCompress::CompressBytes(ByteView sourceByte) {
  KQ_PATCHABLE(std::optional<Bytes>, sourceByte);
  // The bound covers the worst case, so compress cannot run out of room. It takes the size as the
  // capacity and sets it to the length used.
  uLongf size = compressBound(sourceByte.size());
  Bytes output(size);
  if (compress(output.data(), &size, sourceByte.data(), sourceByte.size()) != Z_OK) return std::nullopt;
  output.resize(size);
  return output;
}

// Input that is cut short gives none without a log entry, since Inflate returns for it and throws
// for the rest.
std::optional<Bytes> ZlibCompress::DecompressBytes(ByteView sourceByte) {
  KQ_PATCHABLE(std::optional<Bytes>, sourceByte);
  try {
    return Inflate(sourceByte);
  } catch (const std::exception& error) {
    LogFailedCopy(sourceByte.size(), error.what());
    return std::nullopt;
  }
}

std::shared_ptr<std::stringstream> ZlibCompress::CompressStream(std::istream& sourceStream) {
  KQ_PATCHABLE(std::shared_ptr<std::stringstream>, sourceStream);
  return TranscodeStream(sourceStream, CompressBytes);
}

std::shared_ptr<std::stringstream> ZlibCompress::DecompressStream(std::istream& sourceStream) {
  KQ_PATCHABLE(std::shared_ptr<std::stringstream>, sourceStream);
  return TranscodeStream(sourceStream, DecompressBytes);
}

std::optional<std::string> ZlibCompress::CompressString(std::string_view sourceString) {
  KQ_PATCHABLE(std::optional<std::string>, sourceString);
  const std::optional<Bytes> compressed = CompressBytes(EncodeText(sourceString));
  return compressed ? std::optional(ToBase64(*compressed)) : std::nullopt;
}

std::optional<std::string> ZlibCompress::DecompressString(std::string_view sourceString) {
  KQ_PATCHABLE(std::optional<std::string>, sourceString);
  // The Base64 is decoded before DecompressBytes and outside its try, so its error reaches the
  // caller.
  const std::optional<Bytes> inflated = DecompressBytes(FromBase64(sourceString));
  return inflated ? std::optional(DecodeText(*inflated)) : std::nullopt;
}

bool ZlibCompress::CompressFile(const std::string& sourceFileName, const std::string& compressedFileName) {
  KQ_PATCHABLE(bool, sourceFileName, compressedFileName);
  return TranscodeFile(sourceFileName, compressedFileName, CompressBytes);
}

bool ZlibCompress::DecompressFile(const std::string& compressedFileName,
                                  const std::string& decompressFileName) {
  KQ_PATCHABLE(bool, compressedFileName, decompressFileName);
  return TranscodeFile(compressedFileName, decompressFileName, DecompressBytes);
}

void ZlibCompress::CopyStream(std::istream& input, std::ostream& output) {
  KQ_PATCHABLE(void, input, output);
  const std::streampos start = input.tellg();
  const std::streampos end = input.seekg(0, std::ios::end).tellg();
  // A stream that cannot seek fails at the end seek and stays failed, so this one check covers
  // both seeks. It also restores the position from which the copy starts.
  if (!input.seekg(start)) throw ArgumentError("the input stream has no length");
  std::string buffer(end - start, '\0');
  input.read(buffer.data(), end - start);
  // Writes the count that was read, which can be below the measured length, as in a text-mode file
  // whose line ends are translated. Flushing brings out errors that buffering would hide.
  if (!output.write(buffer.data(), input.gcount()).flush()) {
    constexpr const char* kProblem = "the output stream cannot be written";
    LogFailedCopy(buffer.size(), kProblem);
    throw Error(kProblem);
  }
}

// The stream methods are not registered, and the file methods' parameter names begin with capitals
// here, unlike in C++.
VEXA_DESCRIBE_IN("Stringcp.Compress", ZlibCompress) {
  type.Method("CompressBytes", &ZlibCompress::CompressBytes, {"sourceByte"}).AnyThread();
  type.Method("DecompressBytes", &ZlibCompress::DecompressBytes, {"sourceByte"}).AnyThread();
  type.Method("CompressString", &ZlibCompress::CompressString, {"sourceString"}).AnyThread();
  type.Method("DecompressString", &ZlibCompress::DecompressString, {"sourceString"}).AnyThread();
  type.Method("CompressFile", &ZlibCompress::CompressFile, {"SourceFileName", "CompressedFileName"})
      .AnyThread();
  type.Method("DecompressFile", &ZlibCompress::DecompressFile, {"CompressedFileName", "DecompressFileName"})
      .AnyThread();
}

}  // namespace kq
