#include "support/clr/hot_code.h"

#include <gmock/gmock.h>

#include "core/callbacks.h"
#include "core/json/kq_json.h"
#include "core/utils/kq_utils.h"
#include "support/http/http_server.h"
#include "support/thrown.h"

namespace kq {
namespace {

using HotCoreTest = EngineTest;
using testing::HasSubstr;

TEST_F(HotCoreTest, JsonTakesWhateverHotCodeHas) {
  const HotCode hot(R"cs(
    enum Job { Mage }
    static string Write() => KQJson.Serialize(new Dictionary<object, object> {
        {1, new[] {1 / 3f, 12345678f}}, {"n", new List<object> {1.50m, ulong.MaxValue, (byte)7, null}},
        {Job.Mage, new object[] {Job.Mage, KQOSPlatform.IOS, 'é', true, new Vector2(1, 2)}}});
    static string Read() {
      var map = (Dictionary<string, object>)KQJson.Deserialize("{\"z\":[1,2.5,\"\\u4e2d\"],\"a\":null}");
      var types = ((List<object>)map["z"]).Select(item => item.GetType().Name);
      return string.Join(" ", types) + KQJson.Serialize(map) + KQJson.Serialize(KQJson.Deserialize(null));
    }
    static void WriteCycle() {
      var list = new List<object>();
      list.Add(list);
      KQJson.Serialize(list);
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Write"),
            R"j({"1":[0.3333333,1.234568E+07],"n":[1.50,18446744073709551615,7,null],)j"
            R"j("Mage":["Mage","IOS","\u00e9",true,"(1, 2)"]})j");
  EXPECT_EQ(hot.Get<std::string>("Read"), R"(Int64 Double String{"z":[1,2.5,"\u4e2d"],"a":null}null)");
  EXPECT_THAT(Thrown([&] { hot.Call("WriteCycle"); }), HasSubstr("contains itself"));
}

TEST_F(HotCoreTest, TheStaticHelpersKeepTheirDefaults) {
  const HotCode hot(R"cs(
    static string Run() {
      string file = KQUtilPath.GetDownloadDir() + "/a/b.txt";
      KQUtilFile.IOWriteBytes(file, KQUtilEncrypt.DESEncrypt(new byte[] {104, 105}));
      int files = 0;
      KQUtilFile.ProcessAllFiles(KQUtilPath.GetDownloadDir() + "/a", path => ++files > 0);
      KQUtils.DeviceInfo.deviceModel = "changed";
      KQUtils.AndroidCall("command", 1, "two");
      KQUtils.Assert(0);
      return string.Join("|", KQUtilFile.IOReadUTF8(file, true), files, KQUtilFile.IOReadBytes("absent") == null,
                         KQUtilTime.TimeMan(), KQUtilTime.TimeMan(8, KQUtilTime.TimeUnix(), "HH"),
                         KQUtils.StringToVector3("1;2;3").y, KQUtils.CurveToString(KQUtils.StringToCurve("")),
                         KQUtils.AndroidCall<int>("query"), KQUtilPlatform.OSPlatform, KQUtilPath.BundleExt,
                         new KQRangeInt(3, 7).Lerp(0.5f), new KQTimeStatistic().EndsWithPrint());
    }
    static void Fail() => KQUtils.Assert(null, "why");)cs");
  EXPECT_THAT(hot.Get<std::string>("Run"),
              testing::MatchesRegex(
                  R"(hi\|1\|True\|2024-05-01 12:00:00\|20\|2\|0,0,.*;1,1,.*\|0\|ANDROID\|\.ab\|5\|)"));
  EXPECT_EQ(KQUtils::DeviceInfo().deviceModel, "changed");
  EXPECT_THAT(Thrown([&] { hot.Call("Fail"); }), HasSubstr("ASSERT ERROR: why"));
}

TEST_F(HotCoreTest, WhatGamesCallAnswersFromCSharp) {
  HttpServer server;
  server.Serve("/", "ok");
  const HotCode hot(R"cs(
    static string shown = "";
    static string Shown() => shown;
    static string Run(string url) {
      var root = new SceneObject("root");
      new SceneObject("grandchild", new SceneObject("child", root.transform).transform);
      KQUtils.SetLayerWithChildren(root.transform, 5);
      string dir = KQUtilPath.GetDownloadDir() + "/d";
      KQUtilFile.ResetDir(dir);
      KQUtilFile.IOWriteUTF8(dir + "/f.txt", "hi");
      string file = KQUtilFile.GetMD5HashFromFileIO(dir + "/f.txt") + " " + KQUtilFile.WWWReadText(dir + "/f.txt") +
                    KQUtilFile.WWWReadBytes(dir + "/f.txt").Length;
      KQUtilFile.DeleteDir(dir);

      var http = KQHttpClient.GetInstance();
      http.SetupRpcHttpWaitUI(text => { shown += "show[" + text + "]"; return "token"; },
                              token => shown += "hide[" + token + "]");
      // One at a time, as the test server wants.
      http.wwwPostWait(url, "{}", (text, size) => {
        shown += text + size;
        http.wwwPostForm(url, new Dictionary<string, object> {{"n", 5}}, (form, length) => shown += form, null);
      }, error => shown += error);
      KQTimeStatistic.showExpendTime = true;
      var probe = new KQTimeStatistic("p");
      probe.Record("a");
      DebugHelper.LogColor("c", new Color32(255, 0, 0, 255));
      return string.Join("|", new object[] {
          KQUtils.UUID().Length, KQUtils.GetStrLength("a中?"), KQUtils.ProcessSuperscript("m^2"),
          KQUtils.StrContainsSpecialChar("a b"), KQUtils.Text(null, "t"), KQUtils.Tick,
          KQUtilEncrypt.Base64Decrypt("aGk="), KQUtilEncrypt.KQDecrypt(KQUtilEncrypt.KQEncrypt("hi", true), true),
          KQUtilPath.GetBundlePlatform(), KQUtilPath.BundleDownloadDir == KQUtilPath.GetDownloadDir() + "/KQAssetBundles",
          KQUtilPath.BundleStreamDirWWW == KQUtilPath.GetStreamAssetsPathIO() + "/KQAssetBundles",
          KQUtilTime.DaysRemaining((int)KQUtilTime.TimeUnix() + 2 * 86400), KQUtilTime.GetTimeZone(), KQUtilTime.TickMS(),
          KQUtils.Vector3ToString(new Vector3(0.5f, -0.25f, 12)), KQUtilColor.HexStringToColorRGBA_New("#ff0000"),
          file, root.transform.FindChildRecursive("grandchild").sceneObject.layer,
          KQObjectFinder.FindChild(root, "child/grandchild").name, probe.Print(false),
          KQUtilPlatform.GetCurHotFixPlatformStr(), KQUtilPlatform.IsEditor, KQUtilPlatform.IsVKCOMP,
          KQUtilPlatform.IsMobile, KQUtilPlatform.IsOpenTestButton, KQUtilPlatform.IsPC,
          KQUtilDeviceId.Get() == KQUtils.DeviceInfo.deviceId});
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Run", server.Url("/")),
            "36|5|m²|True|t|0|hi|hi|android|True|True|2|0|63850161600000|.50;-.25;12.00|(1, 0, 0, 1)|"
            "49f68a5c8493ec2c0bf489821c21fc3b hi2|5|grandchild|耗时统计(p)，总耗时：0 ms，细节耗时：a : 0 ms|"
            "ANDROID_VKCOMP|False|True|True|False|False|True");
  EXPECT_TRUE(Logged(LogLevel::Info, "<color=#FF0000FF>c</color>"));
  ASSERT_TRUE(RunUntil([&] { return hot.Get<std::string>("Shown").size() == 22; }));
  EXPECT_EQ(hot.Get<std::string>("Shown"), "show[]ok2hide[token]ok");
}

TEST_F(HotCoreTest, TheObjectHelpersAreGenericExtensions) {
  const HotCode hot(R"cs(
    static string Run(SceneObject root) {
      KQHandlesDrawer added = root.transform.AddChildWithPrefab<KQHandlesDrawer>(root, goName: "Copy");
      bool same = added == added.AcquireComponent<KQHandlesDrawer>();
      root.transform.FindChildRecursive("Copy").DestroyComponent<KQHandlesDrawer>();
      float lastCheck = -1;
      KQUtils.RequireComponent<KQTransformChangeChecker>(root).CheckChanged(ref lastCheck);
      return $"{added.name} {same} {lastCheck}";
    })cs");
  const Ref<SceneObject> root = SceneObject::Create();
  EXPECT_EQ(hot.Get<std::string>("Run", root), "Copy True 0");
  Step();
  EXPECT_EQ(root->GetTransform().Child(0).Object().Components().size(), 1);
}

TEST_F(HotCoreTest, NullAndDestroyedObjectsAreRefusedOrGiveNothing) {
  const HotCode hot(R"cs(
    static string Try(Func<object> work) {
      try {
        return "" + work();
      } catch (Exception error) {
        return error.GetType().Name;
      }
    }
    static string Run(SceneObject gone) {
      var parent = new SceneObject("parent");
      var dispatcher = parent.AddComponent<KQUpdateDispatcher>();
      return string.Join(" ", new[] {
          Try(() => { dispatcher.Initialize(new KQTick(), null, new KQTick()); return "kept"; }),
          Try(() => TransformHelper.FindChildRecursive(null, "x")),
          Try(() => KQObjectFinder.FindChild(gone, "x")),
          Try(() => KQUtils.RequireComponent<KQHandlesDrawer>(gone)),
          Try(() => gone.AcquireComponent<KQHandlesDrawer>()),
          Try(() => parent.transform.AddChildWithGameObject<KQHandlesDrawer>(gone)),
          Try(() => parent.transform.AddChildWithPrefab<KQHandlesDrawer>(null) == null),
          Try(() => KQUtils.Text(null, "shown")),
          Try(() => KQUtilFile.IOWriteBytes(KQUtilPath.GetDownloadDir() + "/a", null))});
    })cs");
  const Ref<SceneObject> gone = SceneObject::Create();
  DestroyNow(gone);
  EXPECT_EQ(hot.Get<std::string>("Run", gone),
            "ArgumentException MissingObjectException MissingObjectException MissingObjectException "
            "MissingObjectException MissingObjectException True shown ArgumentException");
  EXPECT_TRUE(LoggedError("预置不能为null！"));
}

TEST_F(HotCoreTest, HotCodeFetchesAndIsUpdated) {
  HttpServer server;
  server.Serve("/", "你好");
  const HotCode hot(R"cs(
    static string seen = "";
    static string Seen() => seen;
    static void Once(float delta) {
      seen += delta + " ";
      KQUpdateManager<Test>.UnregisterUpdate(Once);
    }
    static void Run(string url) {
      KQUpdateManager<Test>.updateTick.frameRate = 10;
      KQUpdateManager<Test>.RegisterUpdate(Once);
      KQUpdateManager<Test>.RegisterUpdate(Once);
      KQCallBackString note = text => seen += text;
      KQHttpClient.GetInstance().wwwPost(url, null, (text, size) => note(text + size + " "), null);
    })cs");
  hot.Call("Run", server.Url("/"));
  EXPECT_TRUE(LoggedWarning("callback already registered,Test.Once"));
  ASSERT_TRUE(RunUntil([&] { return !hot.Get<std::string>("Seen").empty(); }));
  RunFor(0.5);
  EXPECT_THAT(hot.Get<std::string>("Seen"), testing::MatchesRegex("你好6 0\\.[01][0-9]* "));
}

TEST_F(HotCoreTest, CallbacksTakeTheirArgumentsByName) {
  const HotCode hot(R"cs(
    static void Answer(KQCallBackCommon reply, KQCallBackStrStrStr three, KQCallBackLst list) {
      reply(obj: 5, err: "late");
      three(str3: "c", str1: "a", str2: "b");
      list(objs: new List<object> {"x"});
    })cs");
  std::string heard;
  hot.Call("Answer", KQCallBackCommon([&](const std::string& err, const Value& obj) {
             heard += err + std::to_string(obj.AsInteger());
           }),
           KQCallBackStrStrStr(
               [&](const std::string& a, const std::string& b, const std::string& c) { heard += a + b + c; }),
           KQCallBackLst([&](const ValueList& objs) { heard += objs.at(0).AsText(); }));
  EXPECT_EQ(heard, "late5abcx");
}

TEST_F(HotCoreTest, TheContainersHoldHotCodesOwnTypes) {
  const HotCode hot(R"cs(
    class Node : IComparable<Node> {
      public int cost;
      public int CompareTo(Node other) => cost - other.cost;
    }
    static string Queue() {
      var queue = new KQCollections.KQPriorityQueue<Node>();
      var nodes = new[] {5, 3, 8, 1, 9, 4}.Select(cost => new Node {cost = cost}).ToList();
      nodes.ForEach(queue.Enqueue);
      nodes[4].cost = 0;
      queue.SortUp(nodes[4]);
      nodes[3].cost = 7;
      queue.SortDown(nodes[3]);
      return string.Concat(nodes.Select(node => queue.Dequeue().cost)) + queue.Dequeue();
    }
    static string Map() {
      var map = new KQCollections.DoubleMap<int, string>();
      foreach (string value in new[] {"a", "bb", "cc", null}) map.Add(value?.Length ?? 0, value);
      map.RemoveByValue("a");
      map.Add(3, "a");
      return string.Concat(map.Keys) + string.Concat(map.Values) + map.GetKeyByValue(null);
    }
    static string Arrays() {
      var segments = new KQCollections.KQSegmentedArray<int>(10, 3) {[9] = 7};
      var tiles = new KQCollections.KQTiledArray<int>(2, 2, 3) {[7] = 1, [8] = 2, [23] = 3};
      try {
        return "" + tiles[24];
      } catch (ArgumentOutOfRangeException error) {
        return string.Join(" ", string.Concat(segments), string.Concat(tiles), segments[0], error.ParamName);
      }
    }
    static bool Caches() {
      var cache = new KQObjectArrayCache<Node>();
      Node[] array = cache.Take(5, fresh => fresh[7] = new Node(), 4);
      cache.Put(array);
      return cache.Take(7, null, 4) == array && cache.Take(8, fresh => fresh[8] = null).IsNullOrEmpty();
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Queue"), "034578");
  EXPECT_EQ(hot.Get<std::string>("Map"), "23bba0");
  EXPECT_EQ(hot.Get<std::string>("Arrays"), "0700 000100200003 0 index");
  EXPECT_TRUE(hot.Get<bool>("Caches"));
  EXPECT_TRUE(LoggedError("IndexOutOfRange"));
}

TEST_F(HotCoreTest, OnePatchReplacesEveryWayOfSerializing) {
  LoadPatches(R"([Patch("KQJson", "Serialize")] static string Serialize(object obj) => obj.GetType().Name;)");
  EXPECT_EQ(KQJson::Serialize(Value(1)), "Int64");
  EXPECT_EQ(KQJson::Serialize(ValueMap()), "Dictionary`2");
  EXPECT_EQ(KQJson::SerializeAny(0.5f), "Single");
}

}  // namespace
}  // namespace kq
