/*
 * Holds the helpers that the RPC code shares, DES on optional bytes and the writing of a file, and
 * registers the connection types by name. Failures reach the caller in two ways: absent bytes and
 * missing rights are thrown, while other file errors come back as text.
 */
#include "net/rpc/rpc_common.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "core/crypto/kq_util_encrypt.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/files.h"

namespace kq {
namespace {

// Gives a reference into the caller's optional, which must outlive its use. Bytes that are present
// but empty pass.
const Bytes& Required(const std::optional<Bytes>& bytes) {
  if (!bytes) throw ArgumentError("the bytes must not be null");
  return *bytes;
}

// True only if access fails for lack of rights. A path that does not exist yet fails with ENOENT
// and is not forbidden, so a new file can still be created.
bool IsForbidden(const std::string& path) {
  return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

}  // namespace

void RpcCommon::ConnectorAddress::init() {
  KQ_PATCHABLE(void, this);
  *this = {"0.0.0.0"};
}

Bytes RpcCommon::EDEncrypt(const std::optional<Bytes>& rscBytes) {
  KQ_PATCHABLE(Bytes, rscBytes);
  return KQUtilEncrypt::DESEncrypt(Required(rscBytes));
}

Bytes RpcCommon::EDDecrypt(const std::optional<Bytes>& encryptBytes) {
  KQ_PATCHABLE(Bytes, encryptBytes);
  return KQUtilEncrypt::DESDecrypt(Required(encryptBytes));
}

std::string RpcCommon::WriteToFile(const std::string& fullLocalPath, ByteView bytes) {
  KQ_PATCHABLE(std::string, fullLocalPath, bytes);
  std::error_code ignored;
  // Made absolute first, so that a bare name such as "a.txt" has the current folder as its parent
  // and not an empty path.
  const std::filesystem::path folder = std::filesystem::absolute(fullLocalPath, ignored).parent_path();
  // Thrown outside the try below, so it reaches the caller as an exception. A target that is
  // itself a folder is treated as a lack of rights.
  if (IsForbidden(fullLocalPath) || IsForbidden(folder) ||
      std::filesystem::is_directory(fullLocalPath, ignored))
    throw FileError(fullLocalPath, std::strerror(EACCES));
  try {
    // Thrown to the handler just below, so a missing folder is logged and returned as text, like a
    // failed write.
    if (!std::filesystem::is_directory(folder, ignored)) throw FileError(fullLocalPath, "no such folder");
    files::Write(fullLocalPath, bytes);
    return "";
  } catch (const FileError& error) {
    Log::Error("WriteToFile Exception : {}", error.what());
    return error.what();
  }
}

KQ_DESCRIBE(ConnData) {
  type.Constructor<std::string, int>({"connHost", "connTcpPort"});
  type.Field("Host", &ConnData::Host);
  type.Field("topPort", &ConnData::topPort);
}

KQ_DESCRIBE(ConnHttpData) {
  type.Constructor<std::string, int, bool>({"connHost", "connHttpPort", "isHttps"});
  type.Field("connHost", &ConnHttpData::connHost);
  type.Field("connHttpPort", &ConnHttpData::connHttpPort);
  type.Field("isHttps", &ConnHttpData::isHttps);
}

KQ_DESCRIBE(NET_TYPE) {
  type.Values({{"TCP", NET_TYPE::TCP}, {"HTTP", NET_TYPE::HTTP}});
}

KQ_DESCRIBE(RpcCommon) {
  type.CallbackTypes<RpcCommon::callBackSetNetProgress, RpcCommon::callBackVersionConnector,
                     RpcCommon::CallBackConnect, RpcCommon::CallBackGate>();
  type.Property("RPC_REQUEST_CLIENT_RESPONSE", &RpcCommon::RPC_REQUEST_CLIENT_RESPONSE);
  type.Property("RPC_GET_BUNDLE_INFO", &RpcCommon::RPC_GET_BUNDLE_INFO);
  type.Property("RPC_GET_DIC_CONNECTORS", &RpcCommon::RPC_GET_DIC_CONNECTORS);
  type.Property("COMPRESS_NONE", &RpcCommon::COMPRESS_NONE);
  type.Method("EDEncrypt", &RpcCommon::EDEncrypt, {"rscBytes"});
  type.Method("EDDecrypt", &RpcCommon::EDDecrypt, {"encryptBytes"});
  type.Method("WriteToFile", &RpcCommon::WriteToFile, {"fullLocalPath", "bytes"});
}

KQ_DESCRIBE(RpcCommon::ConnectorAddress) {
  using Address = RpcCommon::ConnectorAddress;
  type.Struct();
  type.Field("host", &Address::host);
  type.Field("tcpPort", &Address::tcpPort);
  type.Field("webPort", &Address::webPort);
  type.Field("sslPort", &Address::sslPort);
  type.Method("init", &Address::init);
}

}  // namespace kq
