#pragma once
// The exception reporter: hooks the engine's log and mails every logged exception, with a
// description of the device, to the reporting account. Sending runs off the main thread; a
// repeated exception is mailed once a run and a run mails at most kMaxReportsPerRun reports.
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/log.h"
#include "eng/core/routine.h"
#include "eng/core/type_registry.h"

class GeneralStaticScript : public eng::Component {
    ENG_COMPONENT(GeneralStaticScript)
  public:
    struct Routines {
        static constexpr std::string_view Sending = "Sending";
    };
    static constexpr int kMaxReportsPerRun = 10;
    /// The stored-settings key of the parents' choice: 0 sends no reports, 1 or absent sends.
    static constexpr const char* kReportsKey = "ErrorReports";

    /// The first reporter that woke (a second one does not replace it).
    static eng::CompRef<GeneralStaticScript> _instance;
    bool isExceptionHandlingSetup = false;

    void awake() override;
    void start() override;

    /// Installs the log hook once per component.
    void SetupExceptionHandling();
    /// The log hook: mails entries of the exception type, once each, within the run's limit.
    static void HandleException(const std::string& condition, const std::string& stackTrace,
                                eng::LogType type);
    /// Builds the report body (the exception text and the device) and starts its sending.
    static void SendEmail(const std::string& Exception);
    /// Sends one report and waits a frame; the outcome is logged when the server answers. The
    /// body is built as the report goes out (ReportBody).
    eng::Routine Sending(std::string errorMessage);

    /// What can happen to an exception now: nothing can be sent (no mail host or account, or
    /// "report.enabled" false; in a browser, which cannot mail, no report endpoint), the parents
    /// turned reports off (kReportsKey), they are on but online features are off, or a report
    /// goes out.
    enum class Reports { NotSetUp, Unavailable, Off, NeedsOnline, On };
    static Reports ReportsState();
    /// Whether reports can go anywhere at all (neither NotSetUp nor Unavailable).
    static bool ReportsPossible();
    /// Reports go out: ReportsState() is On.
    static bool ReportsEnabled();
    /// The parents' choice; false when a settings file locked it.
    static bool SetReportsEnabled(bool on);

    /// The body of a report: the exception text, "\n", then the seventeen device values, the
    /// device's own name withheld; makes the installation id when there is none yet.
    static std::string ReportBody(const std::string& exceptionText);
    /// Reports handed to the mail sender this run, and exceptions left unmailed by the limit.
    static int mailedCount, unmailedCount;
};
