#include "services/event_log.h"

#include "core/json/kq_json.h"

namespace kq::services {

EventLog::EventLog(HttpServer& http, Console console) {
  http.Post("/rpc/logic_client_log.write_log", [console = std::move(console)](const HttpRequest& request) {
    const Value record = KQJson::Deserialize(request.body);
    if (!record.IsMap()) return HttpReply{"a record is a JSON object", 400, "text/plain"};
    // Written anew, so that it is one line without control characters.
    console("event " + KQJson::Serialize(record));
    return HttpReply{R"({"errmsg":"","data":null})"};
  });
}

}  // namespace kq::services
