#pragma once
// Watches a transfer hop by hop. Once a hop went over https, a later one over plain http would
// send in the clear what the secure hop protected (and let anyone on the way answer for it), so
// it is refused. Any host may be a hop: downloads are served through mirrors and CDNs.
#include <string>
#include <string_view>

namespace eng {

class RedirectGuard {
  public:
    /// True when the transfer may go on to url; an https hop is remembered.
    bool allows(std::string_view url);
    /// Why the last refused hop was refused; empty while none was.
    const std::string& refusal() const { return refusal_; }

  private:
    bool secureSeen_ = false;
    std::string refusal_;
};

} // namespace eng
