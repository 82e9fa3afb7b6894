#pragma once

#include <deque>
#include <unordered_map>

#include "engine/scene/component.h"
#include "net/rpc/rpc_common.h"

namespace kq {

struct PingData {
  /// Milliseconds; -1 after a time-out.
  int time = 0;
  /// The game server's clock, in seconds, when the ping started.
  std::int64_t pingTime = 0;
  bool isTimeOut = false;
};

/// Pings the host of each server area at a fixed interval, and keeps the last few samples.
class CountPing : public Component {
 public:
  /// By area.
  using Samples = OrderedMap<std::string, PingData>;

  static Ref<CountPing> inst();

  /// Starts sampling, for as long as the component lives and beside whatever an earlier call started. The
  /// times are in seconds. It blocks while it looks the hosts up, and an unknown one throws.
  void init(RpcCommon::Connectors dicCon, int maxQueueCount, int intervalTime, int timeOut);

  /// Of the kept samples that were answered; -1 when there is none.
  float getAvgPingTime(const std::string& area) const;
  RpcCommon::Connectors getDicCon() const;

  /// After each sample, with the newest of every area.
  Action<const Samples&> callback_getNowPingData;
  int m_ConnectorCount = 0;

 private:
  Routine SampleForever(std::string area, std::string address);
  Routine Sample(std::string area, std::string address);

  RpcCommon::Connectors _connectors;
  std::unordered_map<std::string, std::deque<PingData>> _kept;
  Samples _newest;
  int _maxQueueCount = 0;
  float _interval = 0;
  float _timeOut = 0;
};

}  // namespace kq
