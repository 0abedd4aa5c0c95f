/*
 * Carries a script from text or file to an exit code and a printed tally, and also lists a script
 * or dumps one scene. Running parses everything first, so a malformed script never boots the game,
 * and then hands the engine's run loop two callbacks: one plays a turn, the other tears down and
 * reports. Both share a heap-held state that owns the script, the run and its steps. The dump
 * boots an engine of its own without any script.
 */
#include "driver/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "driver/RunSetup.h"
#include "driver/SceneDump.h"
#include "driver/Script.h"
#include "driver/ScriptError.h"
#include "driver/ScriptRun.h"
#include "driver/Steps.h"
#include "eng/core/run_loop.h"
#include "eng/core/world.h"

namespace driver {

namespace {

// Compared by content with the message readScriptFile returns, so the two wordings must stay
// identical; if they differ, a folder is reported as a script that cannot be read.
constexpr const char* kFolder = "is a folder, not a script";

void tally(std::ostream& out, int passed, int failed) {
    out << passed << " passed, " << failed << " failed" << std::endl;
}

} // namespace

int runScriptText(const std::string& text, const std::string& name, const BootOptions& options,
                  std::ostream& out) {
    std::vector<Command> script;
    try {
        script = parseScript(text, name);
    } catch (const MalformedLine& e) {
        out << e.file << ":" << e.line << ": malformed: " << e.what() << "\n    " << e.source
            << "\n";
        tally(out, 0, 0);
        return kMalformed;
    }
    // Kept off the stack: in a page the turns run after this call has given the browser control.
    struct Run {
        // Order matters: steps refers to run and script, and members are destroyed last to first,
        // so the steps go before what they use.
        std::vector<Command> script;
        std::unique_ptr<ScriptRun> run;
        std::unique_ptr<StepRunner> steps;
        int code = kPassed, passed = 0, failed = 0;
    };
    auto r = std::make_shared<Run>();
    r->script = std::move(script);
    // Only the address is kept, so the caller's stream must live until the last turn and the tally
    // are done.
    std::ostream* o = &out;
    // For exceptions that escape the script's own failure handling. The run's counts are not
    // copied then, so the tally reads 0 passed, 1 failed.
    auto fault = [r, name, o](const std::exception& e) {
        *o << name << ": " << e.what() << "\n";
        r->code = kFailed;
        r->failed = 1;
    };
    try {
        r->run = std::make_unique<ScriptRun>(name, options, out);
        r->steps = std::make_unique<StepRunner>(r->run->play(r->script));
    } catch (const std::exception& e) {
        fault(e);
    }
    // Returns true while turns remain. No steps means the setup above threw, and its fault is
    // already recorded.
    auto turn = [r, fault] {
        if (!r->steps) return false;
        try {
            if (r->steps->turn()) return true;
        } catch (const std::exception& e) {
            fault(e);
            return false;
        }
        // Copied out now because finish destroys the run before it prints. A failed command
        // arrives here too, since play catches it and ends normally: three checks and then a
        // failure give 3 passed, 1 failed.
        r->code = r->run->code();
        r->passed = r->run->passed();
        r->failed = r->run->failed();
        return false;
    };
    auto finish = [r, o] {
        r->steps.reset();
        r->run.reset(); // the game ends before the tally, as it always has
        tally(*o, r->passed, r->failed);
        return r->code;
    };
    return eng::runTurns(turn, finish);
}

int runScriptFile(const std::string& file, const BootOptions& options, std::ostream& out) {
    auto text = readScriptFile(file);
    if (!text) {
        const std::string& why = text.error().message;
        out << file << ": " << (why == kFolder ? why : "cannot read the script") << "\n";
        tally(out, 0, 0);
        return kMalformed;
    }
    return runScriptText(*text, file, options, out);
}

int listScriptFile(const std::string& file, std::ostream& out) {
    auto text = readScriptFile(file);
    if (!text) {
        const std::string& why = text.error().message;
        out << file << ": " << (why == kFolder ? why : "cannot read the script") << "\n";
        return kMalformed;
    }
    try {
        // The whole script is parsed before the first line is printed, so a malformed one lists
        // nothing but its error.
        for (const Command& c : parseScript(*text, file))
            out << c.file << ":" << c.line << ": " << c.text << "\n";
    } catch (const MalformedLine& e) {
        out << e.file << ":" << e.line << ": malformed: " << e.what() << "\n    " << e.source
            << "\n";
        return kMalformed;
    }
    return kPassed;
}

int dumpSceneTo(int index, const BootOptions& options, std::ostream& out, std::ostream& err) {
    try {
        // Declared before the engine so that they outlive it: locals are destroyed in reverse
        // order.
        AssetRootGuard assets;
        DataFolder data(options.dataDir);
        BootOptions o = options;
        o.dataDir = data.path;
        o.headless = true;
        o.fixedTime = true;
        o.systemLanguage = false;
        auto engine = BootEngine(o);
        if (index < 0 || index >= static_cast<int>(engine->scenes().buildList().size())) {
            err << "lathervale: --dump " << index << ": no scene with build index " << index
                << std::endl;
            return kFailed;
        }
        StartAtScene(*engine, index);
        // Loading can leave another scene active without throwing, so the index is compared before
        // anything is dumped. Errors go to err, which keeps out pure JSON.
        if (eng::activeSceneIndex() != index) {
            err << "lathervale: --dump " << index << ": the scene cannot be loaded (see the log)"
                << std::endl;
            return kFailed;
        }
        out << formatDump(dumpScenes(*engine)) << std::flush;
        return kPassed;
    } catch (const std::exception& e) {
        err << "lathervale: --dump " << index << ": " << e.what() << std::endl;
        return kFailed;
    }
}

} // namespace driver
