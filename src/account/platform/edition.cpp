/*
 * Answers questions about the edition by reading the shared build settings anew on each call, so a
 * change made through either setter shows at once to other readers of those settings. IosVersionOk
 * is the exception, as it asks the Apple sign-in code at run time.
 */
#include "account/platform/edition.h"

#include "account/platform/login_providers.h"
#include "core/settings/build_settings.h"
#include "engine/base/registry/describe.h"

namespace kq {

bool LoginHelper::IsKelvorPackage() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isKelvorPackage;
}

void LoginHelper::SetIsKelvorPackage(bool value) {
  KQ_PATCHABLE(void, value);
  BuildSettings::Current().isKelvorPackage = value;
}

std::string LoginHelper::Oversea() {
  KQ_PATCHABLE(std::string);
  return BuildSettings::Current().oversea;
}

// The event log compares this value with "0" on each send, so a change also moves later events to
// the other log service.
void LoginHelper::SetOversea(const std::string& value) {
  KQ_PATCHABLE(void, value);
  BuildSettings::Current().oversea = value;
}

bool LoginHelper::IsCN() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isCN;
}

bool LoginHelper::IsGoogle() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isGoogle;
}

bool LoginHelper::IsApple() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isApple;
}

bool LoginHelper::IsUWP() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isUWP;
}

bool LoginHelper::IsVessa() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isVessa;
}

bool LoginHelper::IsAppsFlyer() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isAppsFlyer;
}

// Says only what the build was set up for; whether the device offers the sign-in is what
// IosVersionOk asks.
bool LoginHelper::CanLoginWithApple() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().canLoginWithApple;
}

// Starts from false, so an error in either call reads as not available and does not reach the
// caller.
bool LoginHelper::IosVersionOk() {
  KQ_PATCHABLE(bool);
  bool enabled = false;
  Guarded([&] {
    // Set up before the question is asked.
    KQSDK_Apple::Init();
    enabled = KQSDK_Apple::IsEnable();
  });
  return enabled;
}

KQ_DESCRIBE(LoginHelper) {
  type.Property("IsKelvorPackage", &LoginHelper::IsKelvorPackage, &LoginHelper::SetIsKelvorPackage);
  type.Property("Oversea", &LoginHelper::Oversea, &LoginHelper::SetOversea);
  type.Method("IsCN", &LoginHelper::IsCN);
  type.Method("IsGoogle", &LoginHelper::IsGoogle);
  type.Method("IsApple", &LoginHelper::IsApple);
  type.Method("IsUWP", &LoginHelper::IsUWP);
  type.Method("IsVessa", &LoginHelper::IsVessa);
  type.Method("IsAppsFlyer", &LoginHelper::IsAppsFlyer);
  type.Method("CanLoginWithApple", &LoginHelper::CanLoginWithApple);
  type.Method("IosVersionOk", &LoginHelper::IosVersionOk);
}

}  // namespace kq
