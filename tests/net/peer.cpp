/*
 * Implements the server end of the game's framed TCP protocol with plain sockets, so that tests
 * can check the client against a second codec. The constructor listens, Accept takes a client, and
 * reads and writes then use that one connection until HangUp. A frame is a 16-byte header followed
 * by text. Frames from the client arrive scrambled, while those built here are sent plain.
 */
#include "peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <random>

#include "core/crypto/zlib_compress.h"
#include "core/json/kq_json.h"

namespace kq {
namespace {

// Also true once the other end has closed, which recv then reports as 0. A timeout and a poll
// error both give false.
bool IsReadable(int socket, int milliseconds) {
  pollfd wanted{socket, POLLIN, 0};
  return poll(&wanted, 1, milliseconds) == 1;
}

// XORs everything from byte 2 on, leaving out the first byte and the code itself. For Frame(10,
// 11, "") that is A6 ^ 0A ^ 0B ^ 10 = B7.
char CheckCode(const std::string& frame) {
  char code = '\xA6';
  for (const char byte : frame.substr(2)) code ^= byte;
  return code;
}

}  // namespace

Peer::Peer(bool ipv6) : _listener(socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in four{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
  sockaddr_in6 six{AF_INET6, 0, 0, in6addr_loopback};
  sockaddr* address = ipv6 ? reinterpret_cast<sockaddr*>(&six) : reinterpret_cast<sockaddr*>(&four);
  socklen_t size = ipv6 ? sizeof(six) : sizeof(four);
  if (bind(_listener, address, size) != 0 || listen(_listener, 64) != 0) return;
  // Binding to port 0 lets the kernel choose a free port, which has to be asked for afterwards.
  getsockname(_listener, address, &size);
  _port = ntohs(ipv6 ? six.sin6_port : four.sin_port);
}

Peer::~Peer() {
  HangUp();
  close(_listener);
}

bool Peer::Accept(int milliseconds) {
  if (!IsReadable(_listener, milliseconds)) return false;
  // The old connection is dropped only once a new one is waiting, so a timeout leaves it open.
  HangUp();
  _client = accept(_listener, nullptr, nullptr);
  const int yes = 1;
  return setsockopt(_client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes)) == 0;
}

void Peer::HangUp() {
  // Resetting to -1 keeps a second call, such as the destructor's, from closing a descriptor
  // number that may have been reused.
  if (_client >= 0) close(std::exchange(_client, -1));
}

void Peer::Clog() {
  sockaddr_storage own{};
  auto* address = reinterpret_cast<sockaddr*>(&own);
  socklen_t size = sizeof(own);
  getsockname(_listener, address, &size);
  HangUp();
  _client = socket(own.ss_family, SOCK_STREAM, 0);
  // With a backlog of 0, Linux lets a single waiting connection fill the queue. The peer connects
  // to itself and waits until that filler has arrived.
  if (listen(_listener, 0) != 0 || connect(_client, address, size) != 0 || !IsReadable(_listener, 10000))
    throw Error("cannot fill the queue");
}

std::string Peer::Frame(int mainCmd, int subCmd, const std::string& text, int compressType) {
  std::string frame(16, 0);
  frame[0] = 102;
  frame[2] = static_cast<char>(compressType);
  frame[4] = static_cast<char>(mainCmd);
  frame[6] = static_cast<char>(subCmd);
  frame += text;
  // The length is little-endian and includes the header: a text of 300 gives 316, stored as 3C 01
  // 00 00.
  for (int i = 0; i < 4; ++i) frame[8 + i] = static_cast<char>(frame.size() >> (8 * i));
  // Comes last, since the code covers the length bytes too.
  frame[1] = CheckCode(frame);
  return frame;
}

void Peer::Write(const std::string& bytes) {
  // Without MSG_NOSIGNAL, writing to a closed connection would kill the test process with SIGPIPE.
  if (send(_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes))
    throw Error("cannot write");
}

std::string Peer::Read(std::size_t size) {
  std::string bytes(size, 0);
  for (std::size_t at = 0; at < size;) {
    // The ten seconds apply to each wait, not to the whole read.
    if (!IsReadable(_client, 10000)) throw Error("the client sends nothing");
    const ssize_t count = recv(_client, &bytes[at], size - at, 0);
    if (count <= 0) return bytes.substr(0, at);
    at += count;
  }
  return bytes;
}

Peer::Received Peer::ReadFrame() {
  const std::string header = Read(16);
  if (header.size() < 16) throw Error("the client has closed");
  std::size_t length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<std::uint8_t>(header[8 + i]);
  if (header[0] != 102 || header[3] != 2 || length < 16 || length > 81920) throw Error("a bad header");
  std::string text = Read(length - 16);
  // The code was made over the scrambled text, so it is checked before unscrambling.
  if (CheckCode(header + text) != header[1]) throw Error("a bad check code");
  int key = 0x3D;
  // The key counts up from 3D to F1 and then restarts at 17, so byte 182 is the first to use 17.
  for (char& byte : text) byte ^= static_cast<char>(std::exchange(key, key < 0xF1 ? key + 1 : 0x17));
  return {header[4], header[6], header[2] == 1,
          header[2] == 1 ? *ZlibCompress::DecompressString(text) : text};
}

Value Peer::ReadRecord() {
  return KQJson::Deserialize(ReadFrame().text);
}

std::string Noise(std::size_t length) {
  // Seeding with the length makes the same length give the same text each time.
  std::mt19937 random(length);
  std::string text;
  while (text.size() < length) {
    const char c = static_cast<char>(' ' + random() % 95);
    // Quotes and backslashes are left out, as JSON would escape them and change the length.
    if (c != '"' && c != '\\') text += c;
  }
  return text;
}

}  // namespace kq
