#pragma once

#include <string>

#include "core/kq.h"

namespace kq {

/// One line of what the process holds now: its resident set, what the device and the engine keep alive, the
/// running routines and tweens, the managed heap after a collection, and the native heap in use. The words
/// are `name=number`.
std::string DescribeHoldings();

}  // namespace kq
