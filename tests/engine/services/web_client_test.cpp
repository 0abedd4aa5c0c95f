/*
 * Runs real transfers from a test HTTP server through the web client in two ways: inside the
 * engine, where a component's routine waits on the request, and through a bare client that the
 * test polls itself. Either way, get returns a handle at once, and the outcome is read from that
 * same handle after a frame or a poll. The deterministic mode completes a request in one step
 * however long the server takes, while the free-running mode has to be polled until the transfer
 * ends. The URL helpers are checked at the end without a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "eng/core/type_registry.h"
#include "eng/core/url.h"
#include "eng/core/world.h"
#include "eng/services/web_client.h"
#include "engine/core/test_support.h"
#include "support/local_http_server.h"

using namespace eng;
using lvtest::HttpAnswer;
using lvtest::LocalHttpServer;

namespace {
class Fetcher : public Component {
    ENG_COMPONENT(Fetcher)
  public:
    std::string url;
    std::vector<std::string> trace;
    uint64_t resumedFrame = 0;
    // Passes its own handle as the request's owner, which ties the request to this component's
    // life. The trace gets "sent" before the wait and the outcome after it, so a test can tell a
    // started routine from a resumed one.
    Routine Fetch() {
        auto req = web().get(url, {}, handle());
        trace.push_back("sent");
        co_await req;
        resumedFrame = Engine::current().time().frameCount;
        trace.push_back(req.ok() ? "ok:" + req.text() : "failed:" + req.error());
    }
};
ENG_REGISTER(Fetcher) {
    t.routine("Fetch", &Fetcher::Fetch);
}

struct WebClientTest : ::testing::Test, eng::test::EngineFixture {
    LocalHttpServer server;
};

// A deterministic client outside the engine, one frame per request.
struct StepClient {
    // True selects the deterministic mode; the free-running test passes false.
    WebClient client{true};
    uint64_t frame = 0;
    // Polls straight after get, so the returned handle already holds the outcome. The frame number
    // is raised before use: the first request is polled as frame 1.
    WebRequest fetch(const std::string& url, WebRequestOptions o = {}) {
        WebRequest r = client.get(url, o);
        client.poll(++frame);
        return r;
    }
};
} // namespace

TEST_F(WebClientTest, RoutineResumesOnTheNextFrameWithTheBodyHoweverSlowTheServer) {
    server.route("/a.json", HttpAnswer{200, R"({"v":1})", "application/json", false, 0, 300});
    auto& f = createObject("o").add<Fetcher>();
    f.url = server.url("/a.json");
    frames(3);
    f.startRoutine("Fetch");
    // No frame has run since startRoutine, so the routine must run up to its co_await inside that
    // call.
    EXPECT_EQ(f.trace, (std::vector<std::string>{"sent"}));
    frames(1);
    EXPECT_EQ(f.trace, (std::vector<std::string>{"sent", R"(ok:{"v":1})"}));
    // Three frames passed before the start and one after it: 3 + 1 = 4.
    EXPECT_EQ(f.resumedFrame, 4u);
    EXPECT_EQ(engine->web().pending(), 0u);
}

TEST_F(WebClientTest, BytesArriveWhole) {
    // The length is given because the body holds zero bytes; without it the string would end at
    // the first one, after 8 of the 16 bytes.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server.route("/i.png", HttpAnswer{200, png, "image/png"});
    StepClient client;
    WebRequest r = client.fetch(server.url("/i.png"));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.status(), 200);
    ASSERT_EQ(r.bytes().size(), 16u);
    // Needs unsigned bytes: as a signed char, 0x89 would read as -119.
    EXPECT_EQ(r.bytes()[0], 0x89);
    EXPECT_EQ(r.bytes()[9], 0);
}

// Every hop is checked before it goes out (a hop from https to plain http is refused; the guard's
// own test has those chains): plain hops, to this host or another, are followed.
TEST_F(WebClientTest, RedirectsAreFollowedHopByHop) {
    LocalHttpServer other;
    other.route("/end.json", HttpAnswer{200, "[2]", "application/json"});
    // For a redirect the second field is the target. The chain goes from /start by a relative path
    // to /away, then by a full URL to the second server.
    server.route("/away", HttpAnswer{302, other.url("/end.json"), "text/plain"});
    server.route("/start", HttpAnswer{301, "/away", "text/plain"});
    StepClient client;
    WebRequest r = client.fetch(server.url("/start"));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.text(), "[2]");
    EXPECT_EQ(other.hits("/end.json"), 1);
}

TEST_F(WebClientTest, FailuresAreDeliveredWithTheirText) {
    server.route("/missing", HttpAnswer{404, "gone", "text/plain"});
    server.route("/big", HttpAnswer{200, std::string(2000, 'x')});
    HttpAnswer unsized{200, std::string(3000, 'y')};
    unsized.unsized = true;
    server.route("/big-unsized", unsized);
    // Announces 5,000,000 bytes but carries one, so the limit of 1000 has to act on the announced
    // size.
    server.route("/big-announced", HttpAnswer{200, "x", "text/plain", false, 5'000'000});
    // Six bytes arrive of the 500 announced, so the transfer ends early.
    server.route("/cut", HttpAnswer{200, "{\"Vers", "application/json", false, 500});
    server.route("/stall", HttpAnswer{200, "", "text/plain", true});
    server.route("/slow", HttpAnswer{200, "late", "text/plain", false, 0, 2000});
    LocalHttpServer closed;
    // The URL is taken while the server still runs; after stop nothing listens there and the
    // connection is refused.
    std::string refused = closed.url("/x");
    closed.stop();
    struct Case {
        std::string url;
        long connectMs, totalMs;
        size_t limit;
        bool httpError;
        // A fragment looked for in the error text. "onnect" leaves out the first letter so that
        // either capitalisation matches.
        std::string error;
    } cases[] = {
        {server.url("/missing"), 2000, 5000, 1000, true, "HTTP/1.1 404 Not Found"},
        {server.url("/big"), 2000, 5000, 1000, false, "larger than the limit of 1000 bytes"},
        {server.url("/big-unsized"), 2000, 5000, 1000, false, "larger than the limit"},
        {server.url("/big-announced"), 2000, 5000, 1000, false, "larger than the limit"},
        {server.url("/cut"), 2000, 5000, 1000, false, "transfer closed"},
        {server.url("/stall"), 2000, 300, 1000, false, "timed out"},
        {refused, 2000, 5000, 1000, false, "onnect"},
        {"file:///etc/hostname", 2000, 5000, 1000, false, "file"},
        // A time-out curl refuses fails the request before it starts, never waits without one.
        {server.url("/slow"), 2000, -1, 1000, false,
         "CURLOPT_TIMEOUT_MS was refused (-1 ms is no time-out)"},
        {server.url("/slow"), -1, 5000, 1000, false, "CURLOPT_CONNECTTIMEOUT_MS was refused"},
    };
    // One client serves the whole table, so a failed request must leave it usable for the next.
    StepClient client;
    for (auto& c : cases) {
        WebRequest r = client.fetch(c.url, {c.connectMs, c.totalMs, c.limit});
        ASSERT_TRUE(r.done()) << c.url;
        EXPECT_FALSE(r.ok()) << c.url;
        EXPECT_TRUE(r.failed()) << c.url;
        EXPECT_EQ(r.status() == 404, c.httpError) << c.url;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.url << ": " << r.error();
    }
}

TEST_F(WebClientTest, OwnerDestroyedOrRequestDroppedMakesItStale) {
    server.route("/slow", HttpAnswer{200, "late", "text/plain", false, 0, 200});
    Object& o = createObject("o");
    auto& f = o.add<Fetcher>();
    f.url = server.url("/slow");
    f.startRoutine("Fetch");
    // A second request, owned by the object rather than by its component, and with no routine
    // waiting on it.
    WebRequest orphan = web().get(server.url("/slow"), {}, o.handle());
    destroy(o);
    engine->flushDestroys(); // as at the end of the frame that destroyed it
    frames(1);
    // Stale is a state apart from done: the request ended without an outcome, and its text reads
    // as empty.
    EXPECT_TRUE(orphan.stale());
    EXPECT_FALSE(orphan.done());
    EXPECT_TRUE(orphan.text().empty());
    EXPECT_EQ(engine->web().pending(), 0u);

    WebRequest dropped = web().get(server.url("/slow"));
    dropped.cancel();
    frames(1);
    EXPECT_TRUE(dropped.stale());
    EXPECT_FALSE(dropped.done());
}

TEST_F(WebClientTest, FreeRunningClientDeliversWhenTheTransferEnds) {
    server.route("/t", HttpAnswer{200, "hello", "text/plain", false, 0, 50});
    WebClient client(false);
    WebRequest r = client.get(server.url("/t"));
    client.poll(1);
    EXPECT_FALSE(r.done()); // the server is still waiting
    // The bound stops a hung transfer: 998 polls, 10 ms apart, give it about ten seconds.
    for (uint64_t f = 2; f < 1000 && !r.done(); ++f) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        client.poll(f);
    }
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.text(), "hello");
}

TEST(Url, ValuesStayOneQueryComponent) {
    EXPECT_EQ(urlEncodeComponent("org.lathervale.game"), "org.lathervale.game");
    // The accented letter is two bytes in UTF-8 and becomes two escapes, %C3%A9; a space becomes
    // %20, not a plus sign.
    EXPECT_EQ(urlEncodeComponent("a&b=c d/é#"), "a%26b%3Dc%20d%2F%C3%A9%23");
    EXPECT_EQ(withQuery("https://s.example/store/apps/details", "id", "x&y"),
              "https://s.example/store/apps/details?id=x%26y");
    // A URL that already has a query gets "&" instead of a second "?".
    EXPECT_EQ(withQuery("https://s.example/d?hl=en", "id", "z"), "https://s.example/d?hl=en&id=z");
}
