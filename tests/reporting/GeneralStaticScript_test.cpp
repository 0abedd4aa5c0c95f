// The exception reporter against a real mail server on 127.0.0.1 (STARTTLS and AUTH required).
#include "reporting/GeneralStaticScript.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include <unistd.h>

#include "eng/core/config.h"
#include "eng/services/mail_sender.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"
#include "support/local_smtp_server.h"
#include "support/test_world.h"

namespace {

using lvtest::LocalSmtpServer;

constexpr const char* kAccount = "errors@lathervale.test";

// A component whose routine throws, as a fault in a scene's sequence would.
class Faulty : public eng::Component {
    ENG_COMPONENT(Faulty)
  public:
    eng::Routine Fail() {
        co_await eng::nextFrame();
        throw std::runtime_error("the lid is missing");
    }
};

ENG_REGISTER(Faulty) {
    t.routine("Fail", &Faulty::Fail);
}

struct ReporterTest : lvtest::WorldTest {
    std::string password;

    ReporterTest() {
        // A fresh random password each run: nothing that looks like a secret sits in the code.
        std::random_device rd;
        password = "pw-" + std::to_string(rd()) + std::to_string(rd());
        setenv("LATHERVALE_SMTP_PASSWORD", password.c_str(), 1);
        eng::Config::instance().load("");
    }
    ~ReporterTest() override {
        eng::log::setCallback({}); // the hook is the process's; later tests must not mail
        unsetenv("LATHERVALE_SMTP_PASSWORD");
        eng::Config::instance().load("");
    }

    void pointAt(int port, const std::string& caFile) {
        auto& c = eng::Config::instance();
        c.set("report.smtpHost", "127.0.0.1");
        c.set("report.smtpPort", port);
        c.set("report.account", kAccount);
        c.set("report.caFile", caFile);
        c.set("report.connectTimeoutMs", 2000);
        c.set("report.totalTimeoutMs", 5000);
    }

    // A scene with `reporters` reporters and a faulty component, started.
    void showScene(int reporters = 1) {
        std::string objects;
        for (int i = 0; i < reporters; ++i)
            objects += R"({"name": "Reporter)" + std::to_string(i) +
                       R"(", "components": [{"type": "GeneralStaticScript"}]}, )";
        objects += R"({"name": "Lid", "components": [{"type": "Faulty"}]})";
        show(lvtest::sceneJson("Reports", objects));
        frames(1);
    }

    // Frames until the sender has nothing in flight (fixed-step runs deliver the next frame).
    void settle() {
        for (int i = 0; i < 600 && engine->mail().pending() > 0; ++i)
            frames(1);
        frames(2);
    }

    std::string allLogs() const {
        std::string out;
        for (const auto& e : logs)
            out += std::string(eng::logTypeName(e.type)) + ": " + e.message + "\n" + e.trace + "\n";
        return out;
    }

    // The body as a report lays it out, from the device the engine describes.
    std::string expectedBody(const std::string& message, const std::string& trace) {
        const eng::DeviceInfo d = engine->services().device();
        std::ostringstream dpi;
        dpi << d.dpi;
        return message + "\n" + trace + "\n" + d.model + ": deviceModel\n" +
               "withheld : deviceName\n" + d.kind + ": deviceType\n" + d.uniqueId + "\n" + d.os +
               ": operatingSystem\n" + std::to_string(d.memoryMB) + " : systemMemorySize\n" +
               std::to_string(d.processors) + " : processorCount\n" + d.processorType +
               ": processorType\n" + std::to_string(d.screenWidth) +
               " : currentResolution.width\n" + std::to_string(d.screenHeight) +
               " : currentResolution.height\n" + dpi.str() + "\n" +
               (d.fullscreen ? "True" : "False") + "\n" + d.graphicsName +
               " : graphicsDeviceName\n" + d.graphicsVendor + " : graphicsDeviceVendor\n" +
               std::to_string(d.graphicsMemoryMB) + " : graphicsMemorySize\n" +
               std::to_string(d.graphicsFillRate) + " : graphicsPixelFillrate\n" +
               std::to_string(d.maxTextureSize);
    }
};

// What the server received, with the transport's CRLF line ends and final line end undone.
std::string receivedBody(const nlohmann::json& mail) {
    std::string b = mail["body"];
    for (size_t at; (at = b.find("\r\n")) != std::string::npos;)
        b.replace(at, 2, "\n");
    return b;
}

TEST_F(ReporterTest, AnExceptionInARoutineArrivesAsOneWellFormedMail) {
    LocalSmtpServer server(kAccount, password);
    pointAt(server.port(), server.certificate());
    showScene();
    eng::find("Lid").get<Faulty>().startRoutine("Fail");
    frames(1); // the routine throws here; the engine logs it as an exception
    settle();

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u) << allLogs();
    const auto& m = mails[0];
    EXPECT_EQ(m["subject"], "Lathervale Error");
    EXPECT_EQ(m["from"], kAccount);
    EXPECT_EQ(m["to"], kAccount);
    EXPECT_EQ(m["mail_from"], kAccount);
    EXPECT_EQ(m["rcpt_tos"], nlohmann::json::array({kAccount}));
    EXPECT_TRUE(m["tls"].get<bool>());
    EXPECT_TRUE(m["authenticated"].get<bool>());

    const eng::LogEntry* thrown = nullptr;
    for (const auto& e : logs)
        if (e.type == eng::LogType::Exception) thrown = &e;
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->message, "the lid is missing");
    EXPECT_EQ(receivedBody(m), expectedBody(thrown->message, thrown->trace));
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(receivedBody(m).back())));
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(receivedBody(m).find(std::string(host) + " : deviceName"), std::string::npos);
    EXPECT_EQ(logsContaining("success", eng::LogType::Log), 1);
    EXPECT_EQ(allLogs().find(password), std::string::npos);
}

// Only exceptions mail, each once a run however often it repeats, and two reporters do not
// double anything.
TEST_F(ReporterTest, OnlyNewExceptionsMailOnceEach) {
    LocalSmtpServer server(kAccount, password);
    pointAt(server.port(), server.certificate());
    showScene(2);
    eng::log::error("a plain error");
    eng::log::warning("a warning");
    for (int frame = 0; frame < 30; ++frame) {
        eng::log::write(eng::LogType::Exception, "every frame", "Lid.update");
        frames(1);
    }
    eng::log::write(eng::LogType::Exception, "every frame", "Shirt.update"); // another place
    settle();

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 2u) << allLogs();
    EXPECT_EQ(receivedBody(mails[0]).rfind("every frame\nLid.update\n", 0), 0u);
    EXPECT_EQ(receivedBody(mails[1]).rfind("every frame\nShirt.update\n", 0), 0u);
}

// A fault that throws something new each frame mails ten reports, then only counts.
TEST_F(ReporterTest, ARunMailsAtMostTenReports) {
    LocalSmtpServer server(kAccount, password);
    pointAt(server.port(), server.certificate());
    showScene();
    for (int i = 0; i < 25; ++i) {
        eng::log::write(eng::LogType::Exception, "fault " + std::to_string(i), "Lid.update");
        frames(1);
    }
    settle();
    EXPECT_EQ(server.mails().size(), 10u);
    EXPECT_EQ(GeneralStaticScript::unmailedCount, 15);
    EXPECT_EQ(logsContaining("1 exception(s) not mailed", eng::LogType::Error), 1);
    EXPECT_EQ(logsContaining("10 exception(s) not mailed", eng::LogType::Error), 1);
}

// Each failed send is one error line; it never mails, never repeats and the game goes on.
TEST_F(ReporterTest, AFailedSendIsLoggedOnceAndStartsNoReport) {
    struct Case {
        const char* name;
        bool tls;
        bool wrongPassword;
        bool dead;
    } cases[] = {
        {"refused login", true, true, false},
        {"no STARTTLS", false, false, false},
        {"dead port", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        eng::resetRunState();
        LocalSmtpServer server(kAccount, c.wrongPassword ? password + "-not" : password, c.tls);
        pointAt(c.dead ? lvtest::deadPort() : server.port(), server.certificate());
        showScene();
        eng::log::write(eng::LogType::Exception, "boom", "Lid.update");
        settle();
        frames(30);
        EXPECT_TRUE(server.mails().empty());
        EXPECT_EQ(logsContaining("REPORT: the error report was not sent", eng::LogType::Error), 1)
            << allLogs();
        int exceptions = 0;
        for (const auto& e : logs)
            exceptions += e.type == eng::LogType::Exception;
        EXPECT_EQ(exceptions, 1) << allLogs();
        EXPECT_EQ(GeneralStaticScript::mailedCount, 1);
        EXPECT_EQ(allLogs().find(password), std::string::npos) << "the password reached the log";
    }
}

// The unique identifier is this installation's own random id, kept in the stored settings.
TEST_F(ReporterTest, TheDeviceIdIsMadeOnceAndKept) {
    EXPECT_EQ(engine->services().device().uniqueId, "") << "no id before one is asked for";
    const std::string id = engine->services().installationId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(engine->services().installationId(), id);
    EXPECT_EQ(engine->services().device().uniqueId, id);
    EXPECT_EQ(engine->settings().getString(eng::kDeviceIdKey), id);
    restart();
    EXPECT_EQ(engine->services().device().uniqueId, id);
}

// What the parents' switch can say: nothing can be sent without a mail host and an account (a
// page, which cannot mail, says "unavailable" instead), else the parents' choice and the online
// switch decide.
TEST_F(ReporterTest, ReportsStateFollowsTheSetUpTheChoiceAndOnlineFeatures) {
    using R = GeneralStaticScript::Reports;
    struct Case {
        const char* name;
        bool configured, configEnabled;
        int stored; ///< the parents' choice; -1 none
        bool online;
        R expected;
    } cases[] = {
        {"no mail host or account", false, true, 1, true, R::NotSetUp},
        {"off in the configuration", true, false, 1, true, R::NotSetUp},
        {"turned off by the parents", true, true, 0, true, R::Off},
        {"on, online features off", true, true, 1, false, R::NeedsOnline},
        {"on and online", true, true, 1, true, R::On},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        eng::Config::instance().load("", err);
        if (c.configured) pointAt(2525, "");
        eng::Config::instance().set("report.enabled", c.configEnabled);
        engine->settings().setInt(GeneralStaticScript::kReportsKey, c.stored);
        engine->setOnlineAllowed(c.online);
        EXPECT_EQ(GeneralStaticScript::ReportsState(), c.expected);
        EXPECT_EQ(GeneralStaticScript::ReportsPossible(), c.expected != R::NotSetUp);
    }
    EXPECT_EQ(eng::MailSender::route({}), eng::MailRoute::NotConfigured);
}

// Reports off (by the build's configuration or the parents' stored choice) mail nothing, and
// no installation id exists until a report actually goes out.
TEST_F(ReporterTest, ReportsOffMailNothingAndTheIdComesWithTheFirstSentReport) {
    LocalSmtpServer server(kAccount, password);
    auto exceptionThenSettle = [&](const char* message) {
        eng::resetRunState();
        showScene();
        eng::log::write(eng::LogType::Exception, message, "Lid.update");
        settle();
    };
    struct Case {
        const char* name;
        bool configured, configEnabled;
        int stored; ///< the parents' choice; -1 none
    } cases[] = {
        {"off in the configuration", true, false, -1},
        {"turned off by the parents", true, true, 0},
        {"no mail account configured", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Config::instance().load("");
        if (c.configured) pointAt(server.port(), server.certificate());
        eng::Config::instance().set("report.enabled", c.configEnabled);
        if (c.stored >= 0) engine->settings().setInt(GeneralStaticScript::kReportsKey, c.stored);
        exceptionThenSettle(c.name);
        EXPECT_TRUE(server.mails().empty());
        EXPECT_EQ(engine->settings().getString(eng::kDeviceIdKey), "") << "an id without a report";
    }
    pointAt(server.port(), server.certificate());
    eng::Config::instance().set("report.enabled", true);
    GeneralStaticScript::SetReportsEnabled(true);
    exceptionThenSettle("sent");
    ASSERT_EQ(server.mails().size(), 1u) << allLogs();
    const std::string id = engine->settings().getString(eng::kDeviceIdKey);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(receivedBody(server.mails()[0]).find("\n" + id + "\n"), std::string::npos);
}

} // namespace
