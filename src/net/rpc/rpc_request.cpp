/*
 * Builds the record that the TCP and HTTP clients send: an id and a signature are made once in the
 * constructor, and serialize lays the fields out under their wire names. A request for TCP adds
 * times, callbacks and a wait id, which serialize leaves out.
 */
#include "net/rpc/rpc_request.h"

#include "core/utils/kq_utils.h"
#include "engine/base/registry/describe.h"

namespace kq {

// The signature needs sendId and uid, so both must be declared before sign: members are
// initialised in the order of declaration. It reads this->uid because the parameter has already
// been moved from.
RpcRecord::RpcRecord(std::string language, std::string uid, const std::string& token, bool needBack,
                     std::string rpcCmd, Value data)
    : language(std::move(language)),
      sendId(KQUtils::UUID()),
      uid(std::move(uid)),
      sign(Signature(sendId, this->uid, token)),
      needBack(needBack ? "1" : "0"),
      rpcCmd(std::move(rpcCmd)),
      data(std::move(data)) {}

// Joins the parts without a separator: "a1", "7" and "k" give the MD5 of "a17k".
std::string RpcRecord::Signature(const std::string& sendId, const std::string& uid,
                                 const std::string& token) {
  KQ_PATCHABLE(std::string, sendId, uid, token);
  return KQUtils::GetMD5(sendId + uid + token);
}

ValueMap RpcRecord::serialize() const {
  KQ_PATCHABLE(ValueMap, this);
  ValueMap map;
  // Eight keys are set here; the ninth place serves the "_post_version" that the HTTP client adds.
  map.reserve(9);
  map.Set("language", language);
  map.Set("sendId", sendId);
  map.Set("uid", uid);
  map.Set("sign", sign);
  map.Set("needBack", needBack);
  map.Set("rpcCmd", rpcCmd);
  map.Set("data", data);
  // The key is written even without options, with a null value.
  map.Set("options", options ? Value(*options) : Value());
  return map;
}

KQ_DESCRIBE(RpcRecord) {
  type.Field("language", &RpcRecord::language);
  // Not writable: the client finds a pending request by it.
  type.Property("sendId", OnObject([](const RpcRecord& record) { return record.sendId; }));
  type.Field("uid", &RpcRecord::uid);
  type.Field("sign", &RpcRecord::sign);
  type.Field("needBack", &RpcRecord::needBack);
  type.Field("rpcCmd", &RpcRecord::rpcCmd);
  type.Field("data", &RpcRecord::data);
  type.Field("options", &RpcRecord::options);
  type.Method("serialize", &RpcRecord::serialize);
}

KQ_DESCRIBE(RpcHttpRequest) {
  type.Base<RpcRecord>();
}

KQ_DESCRIBE(RpcRequest) {
  type.Base<RpcRecord>();
  type.Field("__waitUUID", &RpcRequest::waitUUID);
  type.Field("__sendTime", &RpcRequest::sendTime);
  type.Field("__recvTime", &RpcRequest::recvTime);
  type.Field("cbSuccuss", &RpcRequest::cbSuccuss);
  type.Field("cbError", &RpcRequest::cbError);
}

}  // namespace kq
