// Includes and for blocks: what a script runs once they are written out, and the file and line
// every error names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "driver/Script.h"
#include "driver/ScriptError.h"
#include "driver/driver_support.h"

namespace {

using Files = std::map<std::string, std::string>;

// The lambda keeps its own copy of the map, so it stays usable after the caller's map is gone. A
// name that is not a key gives a failure, and its text "no such file" is what the error shows
// after "cannot include NAME:".
driver::ScriptReader reader(const Files& files) {
    return [files](const std::string& name) -> eng::Result<std::string> {
        auto it = files.find(name);
        if (it == files.end()) return eng::fail("no such file");
        return it->second;
    };
}

// Each command as FILE:LINE: TEXT.
std::string listed(const std::string& text, const Files& files = {}) {
    std::string out;
    // The text is parsed under the name top.lvs, so lines of the script itself carry that name and
    // its includes resolve from the top. A MalformedLine is not caught here and would fail the
    // calling test.
    for (const auto& c : driver::parseScript(text, "top.lvs", reader(files)))
        out += c.file + ":" + std::to_string(c.line) + ": " + c.text + "\n";
    return out;
}

// The malformed line as FILE:LINE: WHY | SOURCE.
std::string malformed(const std::string& text, const Files& files = {}) {
    // Only MalformedLine is turned into text; another exception type would escape and fail the
    // test. A script that parses when it should not gives "(parsed)", which holds none of the
    // expected messages.
    try {
        driver::parseScript(text, "top.lvs", reader(files));
    } catch (const driver::MalformedLine& e) {
        return e.file + ":" + std::to_string(e.line) + ": " + e.what() + " | " + e.source;
    }
    return "(parsed)";
}

} // namespace

TEST(ScriptExpander, IncludesReadRelativeToTheIncludingFile) {
    // The inner include says more/b.lvs, while the map's key is steps/more/b.lvs: the folder of
    // the including file must be joined on before the reader is asked.
    Files files = {
        {"steps/a.lvs", "# a\nframes 1\ninclude more/b.lvs\nframes 3\n"},
        {"steps/more/b.lvs", "\nframes 2\n"},
    };
    EXPECT_EQ(listed("start\ninclude steps/a.lvs\nframes 4\n", files),
              "top.lvs:1: start\nsteps/a.lvs:2: frames 1\nsteps/more/b.lvs:2: frames 2\n"
              "steps/a.lvs:4: frames 3\ntop.lvs:3: frames 4\n");
    // ".." climbs from the including file's folder.
    EXPECT_EQ(listed("start\ninclude steps/more/../a.lvs\n", files).substr(0, 36),
              "top.lvs:1: start\nsteps/a.lvs:2: fram");
}

// In the table the first row sets a to x and b to "1 2". The outer names are put in before the
// inner for line is split into values, so "for k in $b" runs twice there and gives wait 1 and wait
// 2; the row y 3 runs it once. The braces end the name in ${a}_z, giving x_z, and $$ gives a plain
// $.
TEST(ScriptExpander, ForBlocksRunOncePerRowWithTheNamesPutIn) {
    EXPECT_EQ(listed("start\nfor n in 1 2\n  frames $n\nend\n"),
              "top.lvs:1: start\ntop.lvs:3: frames 1\ntop.lvs:3: frames 2\n");
    // A table, quoted values, ${NAME} inside a word, $$, nested blocks over an outer value.
    EXPECT_EQ(listed("start\nfor a b in\n  x \"1 2\"\n  y 3\ndo\n"
                     "  print \"${a}_z $$a\"\n  for k in $b\n    wait $k\n  end\nend\n"),
              "top.lvs:1: start\ntop.lvs:6: print \"x_z $a\"\ntop.lvs:8: wait 1\n"
              "top.lvs:8: wait 2\ntop.lvs:6: print \"y_z $a\"\ntop.lvs:8: wait 3\n");
    // An included file sees the block's names and reports its own lines.
    EXPECT_EQ(listed("start\nfor s in 4 5\ninclude s.lvs\nend\n", {{"s.lvs", "#\nframes $s\n"}}),
              "top.lvs:1: start\ns.lvs:2: frames 4\ns.lvs:2: frames 5\n");
}

TEST(ScriptExpander, BadIncludesAndBlocksNameTheirFileAndLine) {
    Files files = {
        {"a.lvs", "frames 1\ninclude b.lvs\n"},
        {"b.lvs", "\ninclude a.lvs\n"},
        {"bad.lvs", "frames 1\n\nfrmes 2\n"},
        {"loop.lvs", "for x in 1\n  wait $y\nend\n"},
    };
    // The error is looked for as a part of the whole text, so a row may leave out the source line
    // after the bar.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"start\ninclude nope.lvs", "top.lvs:2: cannot include nope.lvs: no such file | include "
                                    "nope.lvs"},
        {"start\ninclude a.lvs", "b.lvs:2: include cycle: a.lvs -> b.lvs -> a.lvs | include a.lvs"},
        {"start\ninclude top.lvs", "top.lvs:2: include cycle: top.lvs -> top.lvs"},
        {"start\ninclude bad.lvs", "bad.lvs:3: unknown command 'frmes'; did you mean 'frames'? | "
                                   "frmes 2"},
        {"start\ninclude loop.lvs", "loop.lvs:2: unknown name $y; the names here: $x | wait $y"},
        {"start\ninclude", "top.lvs:2: expected: include FILE"},
        {"start\nfor x in 1\nframes 1\n", "top.lvs:2: for without an end in top.lvs"},
        {"start\nend", "top.lvs:2: end without a for block before it"},
        {"start\nfor a b in 1 2 3\nend", "top.lvs:2: for takes its values in rows of 2 (a b), "
                                         "got 3"},
        {"start\nfor a b in\n1 2\n3\ndo\nend", "top.lvs:4: a row of a b holds 2 values, got 1"},
        {"start\nfor a in\n1\n", "top.lvs:2: for ... in: no do after its rows"},
        {"start\nfor a in 1\nfor a in 2\nend\nend", "top.lvs:3: $a is already a name here"},
        {"start\nwait $t", "top.lvs:2: unknown name $t; names come from a for block"},
        // The first iteration's error stops the parse: rows after it are not read.
        {"start\nfor t in 1 x\nwait $t\nend", "top.lvs:3: wait must be a number of seconds, got "
                                              "x | wait x"},
    };
    for (auto& c : cases)
        EXPECT_NE(malformed(c.script, files).find(c.error), std::string::npos)
            << c.script << "\n"
            << malformed(c.script, files);
    // A for block inside a for block cannot run away.
    std::string values;
    // Two nested loops over 1000 values each would write out 1,000,000 lines, five times the limit
    // of 200000, so the parse has to give up partway.
    for (int i = 0; i < 1000; ++i)
        values += " " + std::to_string(i);
    const std::string nested =
        "start\nfor a in" + values + "\nfor b in" + values + "\nframes 0\nend\nend\n";
    EXPECT_NE(malformed(nested).find("more than 200000 lines"), std::string::npos);
}

TEST(ScriptExpander, ScriptFilesIncludeFromTheirOwnFolder) {
    auto dir = std::filesystem::temp_directory_path() / "lv-driver-include";
    // The second half of this test writes steps/gone.lvs. A copy left by an earlier run would let
    // the first half parse, so the folder has to start empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "steps");
    std::ofstream(dir / "main.lvs") << "start\ninclude steps/check.lvs\n";
    std::ofstream(dir / "steps/check.lvs") << "expect scene == 0\ninclude gone.lvs\n";
    std::ostringstream out;
    // The tally is 0 passed although the first line of check.lvs would hold: includes are written
    // out before the script runs, so a bad include keeps even earlier lines from running.
    EXPECT_EQ(driver::runScriptFile((dir / "main.lvs").string(), drivertest::fixtureOptions(), out),
              2);
    const std::string steps = (dir / "steps").string();
    EXPECT_EQ(out.str(), steps + "/check.lvs:2: malformed: cannot include " + steps +
                             "/gone.lvs: no such file\n    include gone.lvs\n0 passed, 0 failed\n");
    // With the include in place the same script runs. Scene 0 is loaded, so check.lvs passes and
    // this line fails, which makes the exit code 1 instead of 2.
    std::ofstream(dir / "steps/gone.lvs") << "expect scene == 1\n";
    std::ostringstream run;
    EXPECT_EQ(driver::runScriptFile((dir / "main.lvs").string(), drivertest::fixtureOptions(), run),
              1);
    EXPECT_EQ(run.str(), steps + "/gone.lvs:1: expect scene == 1 failed: scene = 0\n"
                                 "1 passed, 1 failed\n");
    std::filesystem::remove_all(dir);
}
