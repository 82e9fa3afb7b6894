#pragma once

#include <functional>
#include <string>

namespace kq::services {

/// Takes a line that is meant for whoever runs the back end. Called on the servers' threads.
using Console = std::function<void(const std::string& line)>;

void PrintLine(const std::string& line);

}  // namespace kq::services
