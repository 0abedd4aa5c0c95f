#include "reporting/GeneralStaticScript.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include "core/ParentChoices.h"
#include "eng/core/config.h"
#include "eng/core/run_state.h"
#include "eng/services/engine.h"
#include "eng/services/mail_sender.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"

eng::CompRef<GeneralStaticScript> GeneralStaticScript::_instance;
int GeneralStaticScript::mailedCount = 0;
int GeneralStaticScript::unmailedCount = 0;

namespace {

constexpr const char* kSubject = "Lathervale Error";
constexpr const char* kPasswordVariable = "LATHERVALE_SMTP_PASSWORD";

// Exceptions already mailed this run, by message and trace.
std::set<std::pair<std::string, std::string>>& mailedThisRun() {
    static std::set<std::pair<std::string, std::string>> s;
    return s;
}

// The account's password comes from the environment or the player's own configuration file,
// never from the game's files; it is handed to the mail sender and nowhere else.
eng::MailSettings mailSettings() {
    const eng::Config& c = eng::Config::instance();
    eng::MailSettings s;
    s.host = c.getString("report.smtpHost");
    s.port = static_cast<int>(c.getNumber("report.smtpPort", 587));
    s.account = c.getString("report.account");
    s.caFile = c.getString("report.caFile");
    s.connectTimeoutMs = static_cast<long>(c.getNumber("report.connectTimeoutMs", 10'000));
    s.totalTimeoutMs = static_cast<long>(c.getNumber("report.totalTimeoutMs", 30'000));
    const char* env = std::getenv(kPasswordVariable);
    s.password = env && *env ? env : c.getString("report.password");
    return s;
}

// Logged as errors: the reporter mails exceptions only, so its own trouble never mails. Said
// at the next frame, as the log takes no entries from inside its own callback.
void reportTrouble(const std::string& what) {
    if (eng::Engine* e = eng::Engine::tryCurrent())
        e->mail().later([what] { eng::log::error("REPORT: " + what); });
}

void send(const std::string& exceptionText) {
    const eng::MailSettings settings = mailSettings();
    const eng::MailRoute route = eng::MailSender::route(settings);
    if (route != eng::MailRoute::Ready) {
        static bool told = false; // once a process: an unconfigured build is not news each time
        if (!told)
            eng::Engine::current().mail().later([route] {
                eng::log::warning(route == eng::MailRoute::Unavailable
                                      ? "REPORT: a page cannot mail and no HTTPS report endpoint "
                                        "(report.webEndpoint) is set: exceptions are not sent"
                                      : "REPORT: error mail is not configured (report.smtpHost, "
                                        "report.account): exceptions are not mailed");
            });
        told = true;
        return;
    }
    // Built here, once the report goes out: the installation id is made for the first one.
    const std::string body = GeneralStaticScript::ReportBody(exceptionText);
    eng::MailMessage m{settings.account, settings.account, kSubject, body};
    eng::Engine::current().mail().send(settings, m, [](const eng::MailResult& r) {
        if (r)
            eng::log::info("success");
        else
            reportTrouble("the error report was not sent: " + r.error().message);
    });
}

std::string decimal(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

void GeneralStaticScript::awake() {
    try {
        if (!_instance || _instance.get() == this) _instance = this;
    } catch (const std::exception& e) {
        eng::log::info(std::string("Exception Occour : ") + e.what());
    }
}

void GeneralStaticScript::start() {
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

void GeneralStaticScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    // A static hook: it stays installed for the rest of the run, whatever scene is loaded.
    eng::log::setCallback(
        [](const eng::LogEntry& e) { HandleException(e.message, e.trace, e.type); });
}

GeneralStaticScript::Reports GeneralStaticScript::ReportsState() {
    eng::Engine* e = eng::Engine::tryCurrent();
    if (!e || !eng::Config::instance().getBool("report.enabled", true)) return Reports::NotSetUp;
    switch (eng::MailSender::route(mailSettings())) {
    case eng::MailRoute::NotConfigured:
        return Reports::NotSetUp;
    case eng::MailRoute::Unavailable:
        return Reports::Unavailable;
    case eng::MailRoute::Ready:
        break;
    }
    if (!parents::choices().on(parents::Choice::ErrorReports)) return Reports::Off;
    return e->onlineAllowed() ? Reports::On : Reports::NeedsOnline;
}

bool GeneralStaticScript::ReportsPossible() {
    const Reports r = ReportsState();
    return r != Reports::NotSetUp && r != Reports::Unavailable;
}

bool GeneralStaticScript::ReportsEnabled() {
    return ReportsState() == Reports::On;
}

bool GeneralStaticScript::SetReportsEnabled(bool on) {
    return parents::choices().set(parents::Choice::ErrorReports, on ? 1 : 0);
}

void GeneralStaticScript::HandleException(const std::string& condition,
                                          const std::string& stackTrace, eng::LogType type) {
    if (type != eng::LogType::Exception || !eng::Engine::tryCurrent()) return;
    if (!ReportsEnabled()) return;
    // A fault in a per-frame step repeats every frame: one mail says it all.
    if (!mailedThisRun().emplace(condition, stackTrace).second) return;
    if (mailedCount >= kMaxReportsPerRun) {
        ++unmailedCount;
        // Counted in the log at 1, 10, 100, ... so the count shows without a line per fault.
        int n = unmailedCount;
        while (n % 10 == 0)
            n /= 10;
        if (n == 1)
            reportTrouble(std::to_string(unmailedCount) + " exception(s) not mailed: a run mails " +
                          std::to_string(kMaxReportsPerRun) + " reports at most");
        return;
    }
    ++mailedCount;
    SendEmail(condition + "\n" + stackTrace);
}

void GeneralStaticScript::SendEmail(const std::string& Exception) {
    if (GeneralStaticScript* r = _instance.get(); r && r->object().activeInHierarchy())
        r->startRoutine(r->Sending(Exception), Routines::Sending);
    else
        send(Exception); // the reporter's scene is gone; the hook still mails
}

eng::Routine GeneralStaticScript::Sending(std::string errorMessage) {
    send(errorMessage);
    co_await eng::nextFrame();
}

std::string GeneralStaticScript::ReportBody(const std::string& exceptionText) {
    eng::Services& services = eng::Engine::current().services();
    eng::DeviceInfo d = services.device();
    d.uniqueId = services.installationId();
    // The computer's or phone's own name is often a family member's: never mailed.
    d.name = "withheld";
    const auto n = [](long long v) { return std::to_string(v); };
    return exceptionText + "\n" + d.model + ": deviceModel\n" + d.name + " : deviceName\n" +
           d.kind + ": deviceType\n" + d.uniqueId + "\n" + d.os + ": operatingSystem\n" +
           n(d.memoryMB) + " : systemMemorySize\n" + n(d.processors) + " : processorCount\n" +
           d.processorType + ": processorType\n" + n(d.screenWidth) +
           " : currentResolution.width\n" + n(d.screenHeight) + " : currentResolution.height\n" +
           decimal(d.dpi) + "\n" + (d.fullscreen ? "True" : "False") + "\n" + d.graphicsName +
           " : graphicsDeviceName\n" + d.graphicsVendor + " : graphicsDeviceVendor\n" +
           n(d.graphicsMemoryMB) + " : graphicsMemorySize\n" + n(d.graphicsFillRate) +
           " : graphicsPixelFillrate\n" + n(d.maxTextureSize);
}

ENG_REGISTER(GeneralStaticScript) {
    t.field("isExceptionHandlingSetup", &GeneralStaticScript::isExceptionHandlingSetup)
        .staticField("mailedCount", &GeneralStaticScript::mailedCount)
        .staticField("unmailedCount", &GeneralStaticScript::unmailedCount);
    eng::addRunReset([] {
        GeneralStaticScript::_instance = {};
        GeneralStaticScript::mailedCount = 0;
        GeneralStaticScript::unmailedCount = 0;
        mailedThisRun().clear();
    });
}
