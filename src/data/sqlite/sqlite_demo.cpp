/*
 * Creates, fills and queries a small in-memory database when the component starts, and shows two
 * query results as JSON, one below the other. The connection stays open until OnDestroy.
 */
#include "data/sqlite/sqlite_demo.h"

#include "core/json/kq_json.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/text/text.h"

namespace kq {

void SqliteDemo::OnStart() {
  KQ_PATCHABLE(void, this);
  // The reference points into the optional, so it is valid only until `_connection` is reset.
  SqliteConnection& database = _connection.emplace(SqliteConnection::InMemory());
  database.Run("create table test(a int unique, b string);");
  database.Run("insert into test(a,b) values(123,'abc');");
  database.Run("insert into test(a,b) values(456,'def');");
  resultText->SetText(KQJson::SerializeAny(database.Run("select a from test;")) + "\n" +
                      KQJson::SerializeAny(database.Run("select * from test;")));
}

void SqliteDemo::OnDestroy() {
  KQ_PATCHABLE(void, this);
  _connection.reset();
}

KQ_DESCRIBE(SqliteDemo) {
  type.Base<Component>();
  type.Field("resultText", &SqliteDemo::resultText);
}

}  // namespace kq
