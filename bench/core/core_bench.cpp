/*
 * Holds the JSON and decryption code against RapidJSON and zlib doing the same work on the same
 * sample table. Each goal prepares its input first and leaves only the compared operation inside
 * the two lambdas given to Ratio. Results go through DoNotOptimize, so that the compiler cannot
 * drop the work.
 */
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include "core/crypto/kq_util_encrypt.h"
#include "core/crypto/zlib_compress.h"
#include "core/json/kq_json.h"
#include "support/goal.h"
#include "support/sample_table.h"

namespace kq {
namespace {

using namespace vexa::bench;
using benchmark::DoNotOptimize;

constexpr int kRows = 40'000;

double ReadingRatio(const std::string& json) {
  // Size() is defined for arrays only, so the sample has to have an array at its root.
  return Ratio([&] { DoNotOptimize(KQJson::Deserialize(json)); },
               [&] { DoNotOptimize(rapidjson::Document().Parse(json.data(), json.size()).Size()); });
}

const Goal readRaw("Deserialize against RapidJSON, Chinese as it is", 1.5,
                   [] { return ReadingRatio(SampleTable(kRows)); });

const Goal readEscaped("Deserialize against RapidJSON, Chinese escaped", 1.5, [] {
  // The round trip swaps the sample for Serialize's own output, in which what is not ASCII is
  // escaped.
  return ReadingRatio(KQJson::Serialize(KQJson::Deserialize(SampleTable(kRows))));
});

// Both write the same text, so the yardstick escapes what is not ASCII too.
const Goal write("Serialize against RapidJSON", 1.5, [] {
  const std::string json = SampleTable(kRows);
  const Value table = KQJson::Deserialize(json);
  rapidjson::Document document;
  document.Parse(json.c_str());
  return Ratio(
      [&] { DoNotOptimize(KQJson::Serialize(table)); },
      [&] {
        // A new buffer each time, so that its growth is counted as is that of the string which
        // Serialize returns.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(text);
        DoNotOptimize(document.Accept(writer));
      });
});

const Goal decrypt("KQDecrypt with inflation against zlib alone", 1.15, [] {
  const std::string json = SampleTable(kRows);
  const Bytes compressed = *ZlibCompress::CompressBytes(AsBytes(json));
  // Encrypts the stream that the yardstick inflates, so both sides end up inflating the same data.
  const Bytes scrambled = KQUtilEncrypt::KQEncrypt(compressed);
  return Ratio([&] { DoNotOptimize(KQUtilEncrypt::KQDecrypt(scrambled, true)); },
               [&] {
                 // uncompress reads the capacity from `size` and writes the actual length back, so
                 // it is set afresh for each run.
                 uLongf size = json.size();
                 // Left uninitialised, so that the yardstick does not pay for zeroing memory it is
                 // about to fill.
                 const auto output = std::make_unique_for_overwrite<Bytef[]>(size);
                 DoNotOptimize(uncompress(output.get(), &size, compressed.data(), compressed.size()));
               });
});

}  // namespace
}  // namespace kq
