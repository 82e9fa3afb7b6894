#pragma once

#include <optional>
#include <string>

#include "core/callbacks.h"

namespace kq {

/// One request as it crosses the wire, on either transport.
struct RpcRecord {
  /// Draws a new id and signs it. The token itself is never sent.
  RpcRecord(std::string language, std::string uid, const std::string& token, bool needBack,
            std::string rpcCmd, Value data);

  /// The MD5 that proves to a server that the sender knows the user's token.
  static std::string Signature(const std::string& sendId, const std::string& uid, const std::string& token);

  /// The keys are in their order on the wire.
  ValueMap serialize() const;

  std::string language;
  std::string sendId;
  std::string uid;
  std::string sign;
  /// "1" or "0".
  std::string needBack;
  std::string rpcCmd;
  Value data;
  std::optional<ValueMap> options;
};

struct RpcHttpRequest : RpcRecord {
  using RpcRecord::RpcRecord;
};

/// A request of the game connection, with what the client keeps while it waits for the response. Hot code
/// sees the first three with two underscores in front.
struct RpcRequest : RpcRecord {
  using RpcRecord::RpcRecord;

  /// The wait indicator, if the request shows one.
  std::optional<std::string> waitUUID;
  /// Ticks of KQUtils.
  int sendTime = 0;
  int recvTime = 0;
  KQCallBackobject cbSuccuss;
  KQCallBackString cbError;
};

}  // namespace kq
