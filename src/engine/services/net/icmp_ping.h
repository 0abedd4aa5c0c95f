#pragma once
// One ICMP echo to an address on a background thread.
#include <memory>
#include <string>

#include "eng/services/net/network.h"

namespace eng {

/// Starts the echo; the request is done when the reply came, the wait (2 s) ran out or the
/// socket could not be made (logged once). Destroying the request stops the wait.
std::shared_ptr<PingRequest> startIcmpPing(const std::string& address);

} // namespace eng
