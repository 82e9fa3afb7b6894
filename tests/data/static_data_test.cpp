/*
 * Reads binary bundles of named JSON tables and checks what the reader leaves in the shared static
 * tables. A record's name is a language prefix and a table name, as in none_item, and a lookup
 * tries the current language before none. The tests cover conversion to text, replacement by later
 * bundles, and input that is cut, damaged or no table.
 */
#include <gmock/gmock.h>

#include "core/json/kq_json.h"
#include "data/language/kq_client_language.h"
#include "data/tables/static_bundle.h"
#include "data/tables/static_json_manager.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using testing::HasSubstr;

/// One record, none_item, made with Python's struct and zlib.
const Bytes kItemBundle = *FromHex(
    "64000000090000006e6f6e655f6974656d31000000134da43a91a19d7e26f5bc80e55b91d9fb06be8abe8005c37559011c4196a1"
    "9ae3"
    "d992d983554efe3a781982c79755232d");

class StaticDataTest : public EngineTest {
 protected:
  // Goes through a real file, since the reader takes a path. The result tells only whether the
  // read succeeded; the tables land in static state, which Json looks at.
  bool Read(ByteView bundle) {
    return UncompressStaticLibBundle::UncompressKQBundle(WriteFile("static.bytes", AsText(bundle)));
  }
  static std::string Json(std::string_view table) {
    return KQJson::SerializeAny(StaticJsonManager::GetTableData(table));
  }
};

TEST_F(StaticDataTest, ReadsTheFormatAndMakesEveryCellAText) {
  ASSERT_TRUE(Read(kItemBundle));
  EXPECT_EQ(Json("item"), R"([{"id":"7","ok":"True","w":"0.5","name":"\u5251"}])");
  // Comparing addresses shows that a second lookup hands back the stored table and does not
  // convert it again.
  EXPECT_EQ(&**StaticJsonManager::GetTableData("item"), &**StaticJsonManager::GetTableData("item"));
}

TEST_F(StaticDataTest, RowsOfDifferentShapesKeepTheirOwnColumns) {
  ValueList rows;
  // Row i has an id of i letters and a column named i % 40, so rows 0, 40 and 80 share a shape
  // while their neighbours differ. The row added last has no columns at all.
  for (int i = 0; i < 100; ++i)
    rows.push_back(ValueMap{{"id", std::string(i, 'x')}, {std::to_string(i % 40), ""}});
  rows.push_back(ValueMap());
  EXPECT_EQ(KQJson::SerializeAny(StaticJsonManager::GetListConvertFromJson(rows)), KQJson::Serialize(rows));

  // The extra-file entry is dropped from its group. Its value 0 is no list of rows, so it could
  // not be converted like t.
  const Value groups = KQJson::Deserialize(R"({"cn":{"t":[{"a":1}],"STATIC_DATA_EXTRA_FILE":0}})");
  EXPECT_EQ(KQJson::SerializeAny(StaticJsonManager::GetDicConvertFromJson(groups)),
            R"({"cn":{"t":[{"a":"1"}]}})");
}

TEST_F(StaticDataTest, TheCurrentLanguageWinsAndLaterBundlesReplace) {
  ASSERT_TRUE(Read(kItemBundle));
  // The extra-file record is passed over without being parsed, or its broken text would end the
  // read. The new none_item replaces the one with id 7.
  ASSERT_TRUE(Read(PackStaticBundle(
      {{"en_item", "[]"}, {"none_STATIC_DATA_EXTRA_FILE", "not JSON {"}, {"none_item", R"([{"id":8}])"}})));
  EXPECT_EQ(Json("item"), R"([{"id":"8"}])");
  KQClientLanguage::ChangeLanguage(Language::en);
  // The English table is empty, yet it wins: falling back depends on the table being absent, not
  // on its having no rows.
  EXPECT_EQ(Json("item"), "[]");
  EXPECT_EQ(Json("STATIC_DATA_EXTRA_FILE"), "null");
  EXPECT_TRUE(LoggedError("defaultKey不存在:none_STATIC_DATA_EXTRA_FILE"));
}

TEST_F(StaticDataTest, ARecordThatIsNoTableEndsTheRead) {
  // The bad record stands in the middle, so the result shows both sides of it: none_a was stored
  // before the failure and stays, none_c is not reached.
  for (const char* bad : {"", "{}", "[1]", R"([{"a":null}])", "[{"}) {
    EXPECT_FALSE(Read(PackStaticBundle({{"none_a", "[]"}, {"none_b", bad}, {"none_c", "[]"}}))) << bad;
    EXPECT_TRUE(LoggedError("解压异常: curindex:42 inputLen:"));
    EXPECT_TRUE(LoggedError("文件解析失败！"));
    EXPECT_EQ(KQJson::SerializeAny(StaticJsonManager::_dicResult()), R"({"none_a":[]})");
  }
}

TEST_F(StaticDataTest, NoCutOrDamagedByteGetsPastTheReader) {
  for (std::size_t length = 0; length < kItemBundle.size(); ++length) {
    // Up to four bytes after the version are too few to be taken for a record.
    const bool isEmptyBundle = length >= 4 && length <= 8;
    EXPECT_EQ(Read(ByteView(kItemBundle).first(length)), isEmptyBundle) << length;
    // Taking the log also empties it, so each length is judged by its own messages.
    EXPECT_EQ(TakeLog().empty(), isEmptyBundle) << length;
  }
  // Turns over all bits of one byte at a time. Bytes 0 to 3 are the version and have their own
  // message; bytes 8 to 16 are the name, and a changed name would store a table and spoil the last
  // check.
  for (std::size_t at = 0; at < kItemBundle.size(); ++at) {
    // Any name is a good one.
    if (at >= 8 && at < 17) continue;
    Bytes damaged = kItemBundle;
    damaged[at] ^= 0xFF;
    EXPECT_FALSE(Read(damaged)) << at;
    EXPECT_THAT(TakeLog(), HasSubstr(at < 4 ? "解析数据异常: buffer版本错误" : "文件解析失败！")) << at;
  }
  EXPECT_TRUE(StaticJsonManager::_dicResult()->empty());
  EXPECT_THROW(UncompressStaticLibBundle::UncompressKQBundle(Path("absent")), FileError);
}

}  // namespace
}  // namespace kq
