/*
 * Checks which resident code hot C# code may use off the main thread. The first test runs the same
 * helpers on four threads and on the main thread at once, and compares the texts; it also queues
 * actions from those threads and runs frames to see them arrive. The second test collects the
 * messages with which other calls are refused. Both build their script from the shared C# helpers
 * followed by methods of their own, which C++ then calls by name.
 */
#include <gmock/gmock.h>

#include "account/platform/action_helper.h"
#include "support/clr/hot_code.h"

namespace kq {
namespace {

class AnyThread : public EngineTest {
 protected:
  // The component gets a frame of its own before a test hands it to the script.
  AnyThread() {
    helper = SceneObject::Create("helpers")->AddComponent<ActionHelper>();
    Step();
  }

  Ref<ActionHelper> helper;
};

// The work of each thread gives the same text as on the main thread, which does the same meanwhile.
constexpr std::string_view kHelpers = R"cs(
  static string Work(int thread) {
    var lines = new List<string>();
    for (int round = 0; round < 8; ++round) {
      string text = "线 " + thread + " round " + round;
      byte[] bytes = System.Text.Encoding.UTF8.GetBytes(text);
      byte[] packed = KQUtilEncrypt.KQEncrypt(bytes, true);
      var record = new Dictionary<string, object> {{"t", thread}, {"r", new List<object> {round, text, 1.5, null}}};
      lines.Add(string.Join("|",
          KQUtilEncrypt.MD5Encrypt(text), KQUtilEncrypt.MD5Encrypt16(text), KQUtilEncrypt.HmacSHA256Encrypt(text),
          KQUtilEncrypt.ToHexString(packed), System.Text.Encoding.UTF8.GetString(KQUtilEncrypt.KQDecrypt(packed, true)),
          KQUtilEncrypt.KQDecrypt(KQUtilEncrypt.KQEncrypt(text, true), true),
          KQUtilEncrypt.Base64Decrypt(KQUtilEncrypt.Base64Encrypt(text)),
          KQUtilEncrypt.ToHexString(KQUtilEncrypt.DESDecrypt(KQUtilEncrypt.DESEncrypt(bytes))),
          Stringcp.Compress.ZlibCompress.DecompressString(Stringcp.Compress.ZlibCompress.CompressString(text)),
          Stringcp.Compress.ZlibCompress.DecompressBytes(Stringcp.Compress.ZlibCompress.CompressBytes(bytes)).Length,
          KQUtilTime.TimeMan(8, KQUtilTime.TimeUnix() + round, null), KQUtilTime.TickMS(), KQUtilTime.GetDayIndex(),
          KQUtilTime.ConvertToCountTime(3600 * thread + round, true, true), KQUtilTime.TimeManVerify(
          "2024-05-01 12:00:00"), KQJson.Serialize(KQJson.Deserialize(KQJson.Serialize(record))), KQUtils.Tick));
    }
    return string.Join("\n", lines);
  }

  static string Throws(Action action) {
    try { action(); } catch (ResidentException error) { return error.Message; }
    return "nothing was thrown";
  }

  /// The main thread does `meanwhile` while the others work.
  static string[] OnThreads(int count, Func<int, string> work, Action meanwhile = null) {
    var results = new string[count];
    var threads = Enumerable.Range(0, count).Select(i => new System.Threading.Thread(() => {
      try { results[i] = work(i); } catch (Exception error) { results[i] = error.ToString(); }
    })).ToList();
    threads.ForEach(thread => thread.Start());
    meanwhile?.Invoke();
    threads.ForEach(thread => thread.Join());
    return results;
  })cs";

TEST_F(AnyThread, TheHelpersGiveOnEachThreadWhatTheyGiveOnTheMainThread) {
  // Run returns an empty text when all threads agree with the main thread, and otherwise the
  // number and text of each thread that differs. An exception inside a thread becomes that
  // thread's text, so it shows up as a difference too. The texts contain clock readings such as
  // TickMS, so they can only match while the test's clock stands still; stepping frames inside Run
  // would break the comparison. The list of heard items has no lock, because the queued actions
  // run later, in the frames stepped below.
  const HotCode hot(std::string(kHelpers) + R"cs(
    static List<string> heard = new List<string>();

    static string Run(ActionHelper helper, int count) {
      string[] expected = null;
      string[] found = OnThreads(count, i => {
        for (int k = 0; k < 3; ++k) helper.QueueOnV3DThread(item => heard.Add((string)item), i + ":" + k);
        Check(V_Main.Fun_OnReceiveNativeMessage(2, "from " + i) == null);
        return Work(i);
      }, () => expected = Enumerable.Range(0, count).Select(Work).ToArray());
      return string.Join("\n", Enumerable.Range(0, count).Where(i => found[i] != expected[i])
                                         .Select(i => "thread " + i + ": " + found[i]));
    }

    static void Check(bool holds) { if (!holds) throw new Exception("does not hold"); }

    /// What each thread queued, in the order of arrival.
    static string Heard(int count) {
      return string.Join("|", Enumerable.Range(0, count).Select(
          i => string.Join(" ", heard.Where(item => item.StartsWith(i + ":")))));
    })cs");
  constexpr int kThreads = 4;
  // Returns after the threads have been joined, so everything they queue is in place before the
  // first frame below.
  EXPECT_EQ(hot.Get<std::string>("Run", helper, kThreads), "");

  // One action a frame.
  for (int frame = 0; frame < 3 * kThreads; ++frame) Step();
  // Items are grouped by their prefix, so the order is checked within each thread, while the
  // threads may interleave freely. With four threads and three items each, twelve frames are just
  // enough.
  EXPECT_EQ(hot.Get<std::string>("Heard", kThreads), "0:0 0:1 0:2|1:0 1:1 1:2|2:0 2:1 2:2|3:0 3:1 3:2");
  for (int i = 0; i < kThreads; ++i) EXPECT_TRUE(LoggedError(fmt::format("messageID:2;message:from {}", i)));
}

TEST_F(AnyThread, EverythingElseKeepsToTheMainThread) {
  // Refusals reads the device information on the main thread first, so that it is the serializing
  // that gets refused and not the reading. Throws catches only ResidentException; any other
  // exception ends up as the thread's whole text and fails the comparison.
  const HotCode hot(std::string(kHelpers) + R"cs(
    static ActionHelper gone;
    static void Keep(ActionHelper helper) { gone = helper; }

    static string Refusals(ActionHelper helper) {
      DeviceInfo device = KQUtils.DeviceInfo;
      return OnThreads(1, i => string.Join("\n", Throws(() => KQUtils.UUID()), Throws(() => helper.GetCount()),
                                           Throws(() => KQJson.Serialize(helper)),
                                           Throws(() => KQJson.Serialize(device)),
                                           Throws(() => gone.QueueOnV3DThread(item => {}, null))))[0];
    })cs");
  const Ref<ActionHelper> destroyed = SceneObject::Create()->AddComponent<ActionHelper>();
  // The script has to take its reference while the object is alive. QueueOnV3DThread works from
  // other threads, as the test above shows, so what it reports here is the destroyed object and
  // not the thread.
  hot.Call("Keep", destroyed);
  DestroyNow(destroyed->Object());
  // Calls into resident code and resident objects passed as arguments are refused with different
  // words.
  EXPECT_EQ(hot.Get<std::string>("Refusals", helper),
            "resident code can only be called on the main thread\n"
            "resident code can only be called on the main thread\n"
            "objects of resident code can only be used on the main thread\n"
            "objects of resident code can only be used on the main thread\n"
            "ActionHelper.QueueOnV3DThread: the object has been destroyed");
}

}  // namespace
}  // namespace kq
