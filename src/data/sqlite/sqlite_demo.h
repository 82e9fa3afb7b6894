#pragma once

#include "data/sqlite/sqlite_connection.h"
#include "engine/scene/component.h"

namespace vexa {
class Text;
}

namespace kq {

/// Shows that SQLite works on this device, with a database in memory.
class SqliteDemo : public Component {
 public:
  Ref<Text> resultText;

 private:
  void OnStart() override;
  void OnDestroy() override;

  std::optional<SqliteConnection> _connection;
};

}  // namespace kq
