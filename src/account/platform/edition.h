#pragma once

#include <string>

#include "core/kq.h"

namespace kq {

/// Which store, sign-in and region this build is for. Every answer is a build setting.
class LoginHelper {
 public:
  /// That store delivers the client's updates itself.
  static bool IsKelvorPackage();
  static void SetIsKelvorPackage(bool value);
  /// "0" in the domestic edition.
  static std::string Oversea();
  static void SetOversea(const std::string& value);

  static bool IsCN();
  static bool IsGoogle();
  static bool IsApple();
  static bool IsUWP();
  static bool IsVessa();
  static bool IsAppsFlyer();
  static bool CanLoginWithApple();
  static bool IosVersionOk();
};

}  // namespace kq
