/*
 * Runs the Android bridge against a real Java machine on the desktop. SetUp starts the machine and
 * hands it to JNI_OnLoad; after that the tests call Java methods through the login classes and
 * check the values, errors and messages that come back. HotSpot allows one machine in a process,
 * so each of these tests needs a process of its own.
 */
#include "engine/platform/android_bridge.h"

#include <gmock/gmock.h>
#include <jni.h>

#include "account/platform/event_log.h"
#include "account/platform/login_channel.h"
#include "account/platform/sdk_glue.h"
#include "core/utils/kq_utils.h"
#include "engine/platform/folders.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Starts a desktop Java machine, and lets it load the bridge as Android would.
class AndroidBridgeTest : public EngineTest {
 protected:
  // The assertions return from the function they fail in, which a constructor does not permit.
  void SetUp() override {
    std::string words[] = {"-Djava.class.path=" + Folders::Install() + "/tests/android_side.jar",
                           "-Xint",
                           "-Xmx32m",
                           "-XX:+UseSerialGC",
                           "-XX:-UsePerfData",
                           "-Xcheck:jni"};
    std::vector<JavaVMOption> options;
    // The options point into the words, so that array has to outlive the call that creates the
    // machine.
    for (std::string& word : words) options.push_back({word.data()});
    JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(options.size()), options.data()};
    JavaVM* machine = nullptr;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&machine, &env, &arguments), JNI_OK);
    ASSERT_EQ(JNI_OnLoad(machine, nullptr), JNI_VERSION_1_6);
  }

  static Any Call(const std::string& method, const std::vector<Any>& arguments = {}) {
    return LoginTavrineNoHot::_CallSdkApiWithReturn(method, arguments);
  }
};

TEST_F(AndroidBridgeTest, ValuesCrossBothWaysAndPickTheirOverload) {
  const auto list = Call("list").To<std::shared_ptr<AndroidObject>>();
  EXPECT_TRUE(list->Call("add", {"x"}).To<bool>());
  EXPECT_EQ(list->Call("size", {}).To<int>(), 1);

  // The C++ type picks the Java overload: 7 arrives as an int, the same 7 in 64 bits as a long.
  // The 3 after the text agrees with its length in UTF-16 units, one for 中 and two for 😀.
  const std::pair<Any, std::string> cases[] = {
      {7, "int 7"},           {std::int64_t{7}, "long 7"}, {1.5f, "float 1.5"},
      {true, "boolean true"}, {"中😀", "text 中😀3"},        {list, "object [x]"},
  };
  for (const auto& [argument, kind] : cases) EXPECT_EQ(Call("kind", {argument}).To<std::string>(), kind);
  // The result, 2 * 2147483647, no longer fits 32 bits.
  EXPECT_EQ(Call("twice", {INT32_MAX}).To<std::int64_t>(), 4294967294);
  EXPECT_EQ(Call("half", {5}).To<double>(), 2.5);
  EXPECT_FALSE(Call("not", {true}).To<bool>());
  EXPECT_FALSE(Call("initWebView").HasValue());
  LoginTavrineNoHot::InitWebView();
  // One web view comes from the direct call and one from InitWebView.
  EXPECT_EQ(
      AndroidBridge::Current().OpenClass("com.pastrev.velkarionrampart")->GetField("webViews").To<int>(), 2);
}

TEST_F(AndroidBridgeTest, WhatIsMissingOrThrowsReachesTheCaller) {
  EXPECT_THAT([] { Call("nothing"); }, ThrowsMessage<Error>(HasSubstr("no method nothing")));
  EXPECT_THROW(Call("needsAnObject"), Error);
  // Neither a text nor null is converted to a boolean.
  EXPECT_THROW(Call("not", {"true"}), Error);
  EXPECT_THROW(Call("not", {nullptr}), Error);
  EXPECT_THROW(Call("kind", {Vector3()}), ArgumentError);
  // A desktop machine has no android.os.Build, so the level falls back to the largest int and the
  // failure is logged.
  EXPECT_EQ(KQUtils::AndroidApiLevel(), INT32_MAX);
  EXPECT_TRUE(LoggedError("ClassNotFoundException: android.os.Build$VERSION"));

  // Later calls go to this class, so it comes last in the test.
  LoginTavrineNoHot::SetMainJavaClass("com.pastrev.absent");
  EXPECT_THAT(LoginTavrineNoHot::ShowReview, ThrowsMessage<Error>(HasSubstr("com.pastrev.absent")));
}

TEST_F(AndroidBridgeTest, TheEventRecordTakesWhatTheActivityCanTell) {
  const ValueMap record = LoginSendMessageNoHot::initSendDeviceInfo();
  EXPECT_EQ(*record.Find("juliang_channel"), Value("-1"));
  EXPECT_EQ(*record.Find("android_id"), Value("id-7"));
  // A failing getter costs only its own entry; the rest of the record is kept.
  EXPECT_FALSE(record.Contains("oaid"));
  EXPECT_TRUE(LoggedError("IllegalStateException: no consent"));

  KQUtils::AndroidCall("Finish");
  EXPECT_EQ(KQUtils::_GetCurrentAndroidJavaObject(), nullptr);
}

TEST_F(AndroidBridgeTest, AMessageFromAJavaThreadArrivesInTheNextFrame) {
  // Nobody listens yet, so this message leaves only a warning.
  LoginTavrineNoHot::ShowReview();
  Step();
  EXPECT_TRUE(LoggedWarning("CommonSDKInterface.OnSdkMsgCallback"));

  std::string heard;
  CommonSDKInterface::inst()->Listen("test", [&](const std::string& text) { heard = text; });
  LoginTavrineNoHot::ShowReview();
  EXPECT_EQ(heard, "");
  Step();
  EXPECT_EQ(heard, "好😀");
}

}  // namespace
}  // namespace kq

// The Java heap holds pointers where the leak checker cannot see them, and its frames have no names to
// suppress.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak checker asks for this very name.
extern "C" int __lsan_is_turned_off() {
  // This holds for the whole test program, not just for the tests above.
  return 1;
}
