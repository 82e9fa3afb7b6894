// A native host for the tests. It answers from a thread of its own, as a store does.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using MessageOp = char* (*)(std::int32_t, const char*);

MessageOp toClient = nullptr;

/// Numbers from 1000 on make it send that number less 1000, with the same text.
char* FromClient(std::int32_t id, const char* text) {
  std::thread([&] {
    if (id == 1) std::free(toClient(1, "ticket-票"));
    if (id == 4) std::free(toClient(3, "may ask"));
    if (id == 5) std::free(toClient(4, "rated"));
    if (id >= 1000) std::free(toClient(id - 1000, text));
  }).join();
  return text ? strdup((std::string("got ") + text).c_str()) : nullptr;
}

}  // namespace

extern "C" MessageOp InitForV3D(MessageOp client) {
  toClient = client;
  return FromClient;
}
