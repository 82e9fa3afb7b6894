/*
 * Measures the round trip to each area's host at a steady interval and keeps the latest results
 * for averaging. For each host that resolves, init starts an endless routine, which launches a
 * separate Sample for every ping. Sample polls for the answer, stores it in the area's history and
 * among the newest results, and reports through the callback.
 */
#include "net/count_ping.h"

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/host_lookup.h"
#include "engine/platform/ping.h"
#include "engine/scene/scene_object.h"
#include "net/rpc/rpc_client.h"

namespace kq {

Ref<CountPing> CountPing::inst() {
  KQ_PATCHABLE(Ref<CountPing>);
  Ref<CountPing>& instance = Immortal<Ref<CountPing>>();
  if (!instance) instance = CreatePersistent<CountPing>("CountPing");
  return instance;
}

// Both times are in seconds, as they end up in Seconds waits.
void CountPing::init(RpcCommon::Connectors dicCon, int maxQueueCount, int intervalTime, int timeOut) {
  KQ_PATCHABLE(void, this, dicCon, maxQueueCount, intervalTime, timeOut);
  _connectors = dicCon;
  m_ConnectorCount = static_cast<int>(dicCon.size());
  _maxQueueCount = maxQueueCount;
  _interval = static_cast<float>(intervalTime);
  _timeOut = static_cast<float>(timeOut);
  for (const auto& [area, connector] : dicCon) {
    // This makes the entry even when the lookup fails, so getAvgPingTime knows the area and
    // returns -1 without logging an error.
    _kept[area].clear();
    const std::vector<std::string> addresses = LookUpHost(connector.host);
    if (addresses.empty()) {
      Log::Warning("dns解析失败，host：{}", connector.host);
    } else {
      StartRoutine(SampleForever(area, addresses.front()));
    }
  }
}

// The strings are taken by value because the routine outlives init's locals. Sample is not
// awaited, so slow pings overlap: with an interval of 2 and a time-out of 5, three can be pending
// at once.
Routine CountPing::SampleForever(std::string area, std::string address) {
  KQ_PATCHABLE_ROUTINE(this, area, address);
  for (;;) {
    StartRoutine(Sample(area, address));
    co_await Seconds{_interval};
  }
}

Routine CountPing::Sample(std::string area, std::string address) {
  KQ_PATCHABLE_ROUTINE(this, area, address);
  constexpr float kPollSeconds = 0.1f;
  std::unique_ptr<Ping> ping = Pinger::Current().Start(address);
  const std::int64_t started = RpcClient::inst()->ServerTime();
  std::optional<int> roundTrip;
  float remaining = _timeOut;
  // The wait comes before the test, so even a time-out of 0 allows one look after 0.1 seconds.
  do {
    co_await Seconds{kPollSeconds};
    remaining -= kPollSeconds;
    roundTrip = ping->RoundTripMilliseconds();
  } while (!roundTrip && remaining >= 0);
  ping = nullptr;

  std::deque<PingData>& kept = _kept[area];
  // A time-out is kept as well, with a time of -1 and its flag set.
  kept.push_back(_newest[area] = {roundTrip.value_or(-1), started, !roundTrip});
  // One sample is added at a time, so dropping one holds the limit: with a limit of 3, the fourth
  // pushes out the first.
  if (std::ssize(kept) > _maxQueueCount) kept.pop_front();
  // Passes the newest sample of every area pinged so far, not just this one.
  callback_getNowPingData(_newest);
}

float CountPing::getAvgPingTime(const std::string& area) const {
  KQ_PATCHABLE(float, this, area);
  const auto found = _kept.find(area);
  if (found == _kept.end()) {
    Log::Error("不存在地区 ({})的数据", area);
    return -1;
  }
  float sum = 0;
  int answered = 0;
  for (const PingData& sample : found->second) {
    // Time-outs count in neither sum nor divisor: 40, a time-out and 60 give 50. With no answers
    // at all the result is -1.
    if (sample.isTimeOut) continue;
    sum += static_cast<float>(sample.time);
    ++answered;
  }
  return answered > 0 ? sum / static_cast<float>(answered) : -1;
}

RpcCommon::Connectors CountPing::getDicCon() const {
  KQ_PATCHABLE(RpcCommon::Connectors, this);
  return _connectors;
}

KQ_DESCRIBE(PingData) {
  type.Constructor<>();
  type.Field("time", &PingData::time);
  type.Field("pingTime", &PingData::pingTime);
  type.Field("isTimeOut", &PingData::isTimeOut);
}

KQ_DESCRIBE(CountPing) {
  type.Base<Component>();
  type.Property("inst", &CountPing::inst);
  type.Property("getDicCon", &CountPing::getDicCon);
  type.Property("callback_getNowPingData", &CountPing::callback_getNowPingData);
  type.Property("m_ConnectorCount", &CountPing::m_ConnectorCount);
  type.Method("init", &CountPing::init, {"dicCon", "maxQueueCount", "intervalTime", "timeOut"});
  type.Method("getAvgPingTime", &CountPing::getAvgPingTime, {"area"});
}

}  // namespace kq
