/*
 * Feeds chains of addresses to a RedirectGuard hop by hop and checks which hop it refuses first: a
 * chain may stay on http or move up to https, but after an https hop only https is accepted.
 */
#include "engine/services/net/redirect_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Chain {
    std::vector<std::string> hops; // the first is the address asked for
    int refusedAt;                 // -1: every hop is allowed
};

TEST(RedirectGuard, OnceHttpsATransferStaysOnHttps) {
    const std::vector<Chain> chains = {
        {{"http://a.test/x", "http://b.test/y"}, -1},
        {{"http://a.test/x", "https://b.test/y", "https://c.test/z"}, -1},
        {{"https://a.test/x", "https://cdn.other.test/y"}, -1},
        {{"https://a.test/x", "http://a.test/x"}, 1},
        {{"HTTPS://a.test/x", "Http://a.test/x"}, 1},
        {{"http://a.test/x", "https://b.test/y", "http://c.test/z"}, 2},
        {{"https://a.test/x", "https://b.test/y", "ftp://c.test/z"}, 2},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.hops.front() + " -> ... (" + std::to_string(c.hops.size()) + " hops)");
        // Each chain needs a fresh guard, because its answer for a hop depends on the hops before
        // it.
        eng::RedirectGuard guard;
        int refused = -1;
        for (size_t i = 0; i < c.hops.size() && refused < 0; ++i)
            if (!guard.allows(c.hops[i])) refused = static_cast<int>(i);
        EXPECT_EQ(refused, c.refusedAt);
        // For http, https, http the loop ends with refused = 2, and the refusal text must quote
        // that third address.
        if (refused >= 0) {
            EXPECT_NE(guard.refusal().find(c.hops[size_t(refused)]), std::string::npos)
                << guard.refusal();
        }
    }
}

} // namespace
