#pragma once

#include <optional>
#include <string>

#include "core/callbacks.h"
#include "engine/base/bytes.h"

namespace kq {

/// The address of the game connection.
struct ConnData {
  std::string Host;
  int topPort = 0;
};

/// The address of the server for RPC over HTTP.
struct ConnHttpData {
  std::string connHost;
  /// 0 when it has not been configured.
  int connHttpPort = 0;
  bool isHttps = false;
};

enum class NET_TYPE { TCP, HTTP };

/// What the RPC clients and their callers share.
struct RpcCommon {
  struct ConnectorAddress {
    void init();

    std::string host;
    int tcpPort = 0;
    int webPort = 0;
    int sslPort = 0;
  };
  using Connectors = OrderedMap<std::string, ConnectorAddress>;

  /// Takes the code and the text to show for it.
  using CallBackSpecialError = Callback<"RpcCommon.CallBackSpecialError",
                                        void(const std::string&, const std::string&), "code, defaultMsg">;
  /// Answers a request of the server with an error text, which may be absent, and a result.
  using KQCallBackCommon = Callback<"RpcCommon.KQCallBackCommon",
                                    void(const std::optional<std::string>&, const Value&), "err, obj">;
  /// Takes the data and its command.
  using KQCallBackCheckData =
      Callback<"RpcCommon.KQCallBackCheckData", void(const Value&, const std::string&), "obj, rpcCmd">;
  using CallbackObjectAndCallBackCommon = Callback<"RpcCommon.CallbackObjectAndCallBackCommon",
                                                   void(const Value&, KQCallBackCommon), "obj, callback">;

  // For hot code alone.
  using callBackSetNetProgress =
      Callback<"RpcCommon.callBackSetNetProgress", void(float, const std::string&), "progress, text">;
  using callBackVersionConnector =
      Callback<"RpcCommon.callBackVersionConnector", void(const Connectors&), "dicVersion">;
  using CallBackConnect = Callback<"RpcCommon.CallBackConnect", void(const std::string&, int, int, int),
                                   "ConHost, ConTcpPort, ConHttp, ConHttps">;
  using CallBackGate = Callback<"RpcCommon.CallBackGate", void(std::shared_ptr<ConnData>), "data">;

  static inline std::string RPC_REQUEST_CLIENT_RESPONSE = "connector.logic_responseServer.on_response";
  static inline std::string RPC_GET_BUNDLE_INFO = "logon.logic_logon.on_getBundleInfo";
  static inline std::string RPC_GET_DIC_CONNECTORS = "version.logic_version.on_getDicConnectors";
  static inline std::string COMPRESS_NONE = "none";

  /// The DES of KQUtilEncrypt. Both throw for absent bytes.
  static Bytes EDEncrypt(const std::optional<Bytes>& rscBytes);
  static Bytes EDDecrypt(const std::optional<Bytes>& encryptBytes);

  /// Replaces the file, in a folder that exists. Gives the empty text, or that of an I/O failure; a lack of
  /// rights is thrown.
  static std::string WriteToFile(const std::string& fullLocalPath, ByteView bytes);
};

}  // namespace kq
