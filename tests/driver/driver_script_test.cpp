// The script language end to end: malformed scripts, exit codes and the tally line, every
// VALUE form read and set, fresh runs at start, and repeatable runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "driver/driver_support.h"

using drivertest::run;

namespace {
// Binary mode keeps the bytes as they are on disk, which the PNG comparison needs. A file that
// cannot be opened reads as an empty string, so callers check the size before they trust that two
// files are equal.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
} // namespace

// These mistakes are found while the script is read, with no scene loaded, so even a wrong field
// name is caught from the registered types alone. Numbers are checked here too: 1e39 is past the
// range of a float and 1e999 past that of a double.
TEST(DriverScript, MalformedScriptsExitTwoNamingTheLineAndWhy) {
    using namespace std::string_literals;
    // The script is a std::string because the first case holds a NUL byte, at which a plain C
    // string would end. "expect Box.active" is 17 characters long, so the byte sits in column 18;
    // the message shows it as \0.
    struct Case {
        std::string script;
        const char* message;
    } cases[] = {
        {"start\nexpect Box.active\0 == 1"s, "t.lvs:2: malformed: the line holds a NUL byte "
                                             "(column 18)\n    expect Box.active\\0 == 1"},
        {"start\nexpect @MainMenuButton.RateUs.activeSelf", "RateUs has no field 'activeSelf'"},
        {"start\nexpect @MainMenuButton.RateUs.activeSelf",
         "; for the object that @MainMenuButton.RateUs points at, write "
         "\"@MainMenuButton.RateUs\".activeSelf"},
        {"start\nclik Box", "t.lvs:2: malformed: unknown command 'clik'; did you mean 'click'?"},
        {"start\ntap \"Box", "t.lvs:2: malformed: unterminated \"...\""},
        {"start\nexpect gm.ctr==3", "put spaces around the operator =="},
        {"start\nexpect gm.ctr = 3", "expected VALUE or VALUE OP VALUE"},
        {"start\nexpect gm.ctrr == 3", "GameManager has no field 'ctrr'; did you mean 'ctr'"},
        {"start\nexpect Box.SpriteRendrer.sortingOrder == 1",
         "unknown component type 'SpriteRendrer' in Box.SpriteRendrer.sortingOrder; did you mean "
         "'SpriteRenderer'?"},
        {"start\nexpect Box.TapButton.bogus == 1", "TapButton has no field 'bogus'; its fields:"},
        {"start\nexpect Box.size == 1", "unknown property 'size'"},
        {"start\nexpect static.Nope.x == 1", "no class 'Nope' with registered statics"},
        {"start\nexpect @TapButton.ActionUp.active",
         "TapButton.ActionUp is a string field, not a reference"},
        {"start\nset Box.exists = true", "Box.exists cannot be set"},
        {"start\nset scene = 2", "scene cannot be set"},
        {"start\nwait -1", "wait cannot be negative"},
        // Read without a backtracking regex, whose recursion a number this long overflowed.
        {"start\nwait " + std::string(100'000, '7'), "wait is longer than a day"},
        {"start\nwait 1e99999", "wait is longer than a day"},
        {"start\nremote k = 1e999", "remote takes a number of double's range"},
        {"start\nsend Box settingPop 1e39", "send takes a number of float's range"},
        {"start\nframes 1.5", "frames takes a whole number"},
        {"start\nswipe sideways", "swipe takes left, right, up or down"},
        {"start\ndevice gone", "expected: device lost"},
        {"start\nscreenshot window a.png b.png", "expected: screenshot [window] FILE"},
        {"start\nsend Box Flyy", "no component type has a method 'Flyy'"},
        {"start\ndrag Box Lid", "expected: drag OBJ to OBJ [in SECONDS]"},
        {"start\ntap Shelf//Coin", "empty step in path 'Shelf//Coin'"},
        {"start\ntap @", "empty component type in '@'"},
        {"start\ntap Shelf/#z", "bad index 'z' in Shelf/#z"},
        {"start\npref Coins = 1.5", "pref takes a whole number or \"text\""},
        {"tap Box\nstart", "t.lvs:1: malformed: the game is not running yet: start it first"},
        {"start\nseed 4", "t.lvs:2: malformed: seed and pref set up the game before it starts"},
        {"start\nuntil Box.active within soon", "within must be a number of seconds"},
    };
    for (auto& c : cases) {
        auto r = run(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_TRUE(r.has(c.message)) << c.script << "\n---\n" << r.out;
        // Nothing has run when the script is refused, not even a valid start line, so both counts
        // are 0.
        EXPECT_EQ(r.last(), "0 passed, 0 failed") << r.out;
    }
}

TEST(DriverScript, ExitCodesAndTheTallyLine) {
    // Comments and blank lines print nothing and do not count. When all goes well the tally is the
    // whole output.
    auto ok = run("# a comment\n\nstart\nexpect scene == 0\nexpect Box.active\n");
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_EQ(ok.out, "2 passed, 0 failed\n");

    // The first failed check stops the script: nothing after it runs.
    auto bad = run("start\nexpect Box.pos.x == -3\nexpect Box.pos.x > Lid.pos.x\nprint gm.ctr\n");
    EXPECT_EQ(bad.code, 1);
    // The values of both sides are printed, -3 and 3, so the failure can be understood without a
    // second run. The missing gm.ctr line shows that the print after it did not run.
    EXPECT_EQ(bad.out, "t.lvs:3: expect Box.pos.x > Lid.pos.x failed: Box.pos.x = -3, "
                       "Lid.pos.x = 3\n1 passed, 1 failed\n");

    std::ostringstream out;
    // A script that cannot be read gives the same code 2 as a malformed one, and the tally line is
    // still printed.
    EXPECT_EQ(driver::runScriptFile("/nonexistent/x.lvs", drivertest::fixtureOptions(), out), 2);
    EXPECT_EQ(out.str(), "/nonexistent/x.lvs: cannot read the script\n0 passed, 0 failed\n");
    std::ostringstream folder;
    EXPECT_EQ(driver::runScriptFile(LV_TEST_DATA, drivertest::fixtureOptions(), folder), 2);
    EXPECT_EQ(folder.str(), LV_TEST_DATA ": is a folder, not a script\n0 passed, 0 failed\n");
}

TEST(DriverScript, EveryValueFormReads) {
    // A check without an operator needs a boolean or a count, and a count passes when it is not
    // zero. Numbers compare with a small tolerance, so 0.30001 equals 0.3, while text compares in
    // alphabetical order. A missing pref reads as 0 or as empty text, and only haspref tells it
    // from a stored one. tagged("Coin") is 1 although tag:Coin@1 names a second coin: that one is
    // inactive and is not counted.
    const char* checks[] = {
        "scene == 0",
        "timescale == 1",
        "frame == 1",
        "gm.ctr == 0",
        "gm.swipeLeft == false",
        "static.GeneralScript.reportCount == 0",
        "pref.Coins == 25",
        "prefstr.Name == \"Ann\"",
        "haspref.Name",
        "haspref.Missing == false",
        "pref.Missing == 0",
        "prefstr.Missing == \"\"",
        "Box.active",
        "Panel.active == false",
        "Panel/Bar.activeSelf",
        "Panel/Bar.active == false",
        "Nobody.exists == false",
        "Box.exists",
        "Shelf/#5.exists == false",
        "Box.name == \"Box\"",
        "Lid.tag == \"Lid\"",
        "Shelf/#1.parent == \"Shelf\"",
        "Floor.parent == \"\"",
        "Shelf.childCount == 2",
        "Box.collider",
        "Floor.collider == false",
        "Box.pos.x == -3",
        "Shelf/#0.pos.x == 0",
        "Shelf/#0.pos.y == 3",
        "Shelf/#0.lpos.x == 0.5",
        "Shelf/#0.scale.y == 0.5",
        "Shelf.rot.z == 90",
        "Box.sprite == \"driver/box\"",
        "Lid.order == 5",
        "Box.alpha == 1",
        "Notes/Label.text == \"Hello there\"",
        "Panel/Bar.fill == 0.5",
        "Box.TapButton.enabled",
        "Box.TapButton.ActionUp == \"Play\"",
        "Box.TapButton.targetObject == \"Speaker\"",
        "Box.BoxCollider2D.size == Under.BoxCollider2D.size",
        "Box.has.TapButton",
        "Floor.has.TapButton == false",
        "log(\"SCENE: loaded 0\") == 1",
        "played(\"Speaker\") == 0",
        "tagged(\"Coin\") == 1",
        "tagged(\"Lid\")",
        "urls(\"x\") == 0",
        "toasts(\"x\") == 0",
        "0.30001 == 0.3",
        "1 < 2",
        "2 <= 2",
        "-1 >= -1",
        "\"abc\" < \"abd\"",
        "true != false",
        "\"Main Camera\".pos.z == -10",
        "@Camera.name == \"Main Camera\"",
        "@TapButton@1.name == \"Under\"",
        "@TapButton@0.targetObject.name == \"Speaker\"",
        "tag:Coin@0.name == \"Coin\"",
        "tag:Coin@1.activeSelf == false",
        "Coin@1.activeSelf == false",
        "#1.name == \"Floor\"",
    };
    // pref lines set up the game, so they have to stand before start; after it they are malformed.
    std::string script = "pref Coins = 25\npref Name = \"Ann\"\nstart\n";
    for (const char* c : checks)
        script += std::string("expect ") + c + "\n";
    auto r = run(script);
    EXPECT_EQ(r.code, 0) << r.out;
    // The count comes from the array, so a new check needs no other edit. A failing one would stop
    // the script and show up in a lower tally.
    EXPECT_EQ(r.last(), std::to_string(std::size(checks)) + " passed, 0 failed");
}

TEST(DriverScript, SettableFormsChangeTheGame) {
    // The right side of a set may be another value: Box takes the x of Lid, 3. Shelf is turned by
    // 90 degrees, so moving its coin along world x shows in the coin's local y. A fill of 2 is cut
    // to 1.
    auto r = run(R"(start
set timescale = 0.5
expect timescale == 0.5
set gm.ctr = 4
set gm.swipeLeft = true
expect gm.ctr == 4
expect gm.swipeLeft
set static.GeneralScript.lastReport = "x"
expect static.GeneralScript.lastReport == "x"
set pref.Coins = 30
set prefstr.Name = "Bo"
expect pref.Coins == 30
expect prefstr.Name == "Bo"
set Box.lpos.x = Lid.pos.x
expect Box.pos.x == 3
set Shelf/#0.pos.x = 1
expect Shelf/#0.pos.x == 1
expect Shelf/#0.lpos.y == -1
set Box.scale.x = 2
set Box.rot.z = 45
expect Box.scale.x == 2
expect Box.rot.z == 45
set Box.sprite = "driver/ball"
set Box.order = 7
set Box.alpha = 0.25
set Notes/Label.text = "Bye"
set Panel/Bar.fill = 2
expect Box.sprite == "driver/ball"
expect Box.order == 7
expect Box.alpha == 0.25
expect Notes/Label.text == "Bye"
expect Panel/Bar.fill == 1
set Box.TapButton.targetObject = "Lid"
expect @TapButton@0.targetObject.name == "Lid"
set Box.TapButton.itemNumber = 3
expect Box.TapButton.itemNumber == 3
set Panel.activeSelf = true
expect Panel/Bar.active
set Box.TapButton.enabled = false
expect Box.TapButton.enabled == false
)");
    EXPECT_EQ(r.code, 0) << r.out;
    // Only the expect lines count; a set that works adds nothing.
    EXPECT_EQ(r.last(), "20 passed, 0 failed");

    // An empty message marks a line that must succeed, which the loop below tests first.
    struct Case {
        const char* line;
        const char* message;
    } failures[] = {
        {"set Box.TapButton.itemNumber = \"two\"",
         "cannot set Box.TapButton.itemNumber: expected an integer"},
        {"set Box.TapButton.targetObject = \"Nobody\"", "no object named 'Nobody'"},
        {"set gm.ctr = true", ""},
        {"set Box.order = 1.5", "Box.order takes a whole number, got 1.5"},
        {"set Box.activeSelf = 1", "Box.activeSelf takes true or false, got 1"},
        {"set Box.text = \"x\"", "'Box' has no TextMesh or UIText"},
        {"set timescale = -1", "timescale takes a number of at least 0"},
        {"set pref.Coins = \"many\"", "pref.Coins takes a whole number"},
    };
    for (auto& f : failures) {
        auto bad = run(std::string("start\n") + f.line + "\n");
        if (!*f.message) {
            // ints accept booleans as 1/0, the same as scene data does.
            EXPECT_EQ(bad.code, 0) << bad.out;
            continue;
        }
        // These lines parse, and the value is refused only when the set runs, so the code is 1 and
        // not 2.
        EXPECT_EQ(bad.code, 1) << f.line;
        EXPECT_TRUE(bad.has(f.message)) << f.line << "\n" << bad.out;
    }
}

TEST(DriverScript, ValueErrorsListCandidates) {
    // Names of objects depend on what is loaded, so these errors come while the script runs and
    // exit with 1. Type and field names are checked earlier: Box.Camera.zoom parses because Camera
    // has a zoom, and fails here because Box carries no Camera.
    struct Case {
        const char* expr;
        const char* message;
    } cases[] = {
        {"Coin.active", "'Coin' is ambiguous: 2 objects named 'Coin': 'Shelf/#0', 'Shelf/#1' (use "
                        "Coin@k or a path)"},
        {"Boxx.active", "no object named 'Boxx' in the loaded scenes (scene 0 'DriverYard'); "
                        "similar names: 'Box'"},
        {"Coin@2.active",
         "Coin@2: counting from 0, there are 2 objects named 'Coin': 'Shelf/#0', 'Shelf/#1'"},
        {"tag:Lidd.active", "no object tagged 'Lidd' in the loaded scenes; similar tags: 'Lid'"},
        {"@AudioSource@1.active",
         "@AudioSource@1: counting from 0, there is 1 object carrying AudioSource: 'Speaker'"},
        {"@SphereCollider.active", "no object in the loaded scenes carries a SphereCollider"},
        {"tag:Coin.active", "'tag:Coin' is ambiguous: 2 objects tagged 'Coin'"},
        {"Shelf/Cion.active", "'Shelf' has no child 'Cion'; its children: 'Coin', 'Coin'"},
        {"Shelf/Coin.active", "'Shelf' has 2 children named 'Coin': 'Shelf/#0', 'Shelf/#1'"},
        {"Box.text == \"\"", "'Box' has no TextMesh or UIText"},
        {"Box.name == 3", "cannot compare text \"Box\" == number 3"},
        {"Box.Camera.zoom == 1",
         "'Box' has no Camera; its components: 'SpriteRenderer', 'BoxCollider2D', 'TapButton'"},
        {"Box.name", "expected a boolean or a count, got text \"Box\""},
        {"played(\"Box\") == 0", "played(\"Box\"): it has no AudioSource"},
    };
    for (auto& c : cases) {
        auto r = run(std::string("start\nexpect ") + c.expr + "\n");
        EXPECT_EQ(r.code, 1) << c.expr;
        EXPECT_TRUE(r.has(c.message)) << c.expr << "\n" << r.out;
        // A check whose value cannot be read counts as failed, the same as one that is false.
        EXPECT_EQ(r.last(), "0 passed, 1 failed");
    }
}

TEST(DriverScript, PrintShowsValuesAndComparisons) {
    // A lone value prints as NAME = VALUE. A comparison prints its outcome, then the values it
    // read in brackets; plain numbers are not repeated there. The last line is false because 3 and
    // 2.99999 are equal within the tolerance, so neither is greater.
    auto r = run("start\nprint gm.ctr\nprint Box.pos.x > -4\nprint \"a b\"\n"
                 "print Box.BoxCollider2D.size\nprint 3 > 2.99999\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "gm.ctr = 0\nBox.pos.x > -4 is true (Box.pos.x = -3)\n\"a b\" = \"a b\"\n"
                     "Box.BoxCollider2D.size = [1.5, 1.5]\n3 > 2.99999 is false\n"
                     "0 passed, 0 failed\n");
}

TEST(DriverScript, EachStartIsAFreshRunOverTheSameDataFolder) {
    // Prefs live in the data folder, which the starts of one script share, so Kept survives.
    // Fields, statics, play counts and the log begin anew: after the second start the log holds
    // one load line, not two.
    auto r = run(R"(start
set gm.ctr = 5
set static.GeneralScript.reportCount = 2
set prefstr.Kept = "yes"
tap Box
start 0
expect gm.ctr == 0
expect static.GeneralScript.reportCount == 0
expect prefstr.Kept == "yes"
expect played("Speaker") == 0
expect log("SCENE: loaded") == 1
start 1
expect scene == 1
expect Box.exists == false
)");
    EXPECT_EQ(r.code, 0) << r.out;

    // A build index can only be checked against the game's scenes when the start runs, so this is
    // a failure with code 1, not a malformed script.
    auto bad = run("start 9\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.has("start 9: cannot load the scene: no scene with build index 9")) << bad.out;
}

TEST(DriverScript, SeedDecidesTheRandomDraws) {
    // Each call is a whole run of its own, so equal output means that the seed alone decides the
    // draw. The roll is one of a million values, so two seeds are very unlikely to meet by chance.
    auto roll = [](const char* seed) {
        auto r = run(std::string("seed ") + seed + "\nstart 1\nprint Probe.DriverProbe.roll\n");
        // A fatal ASSERT needs a function that returns nothing, so this lambda, which returns the
        // output, uses EXPECT.
        EXPECT_EQ(r.code, 0) << r.out;
        return r.out;
    };
    EXPECT_EQ(roll("7"), roll("7"));
    EXPECT_NE(roll("7"), roll("8"));
}

TEST(DriverScript, SameScriptAndSeedGiveTheSameOutputAndScreenshot) {
    auto dir = std::filesystem::temp_directory_path() / "lv-driver-determinism";
    // Old images would hide a screenshot that was not written, so the folder is cleared and the
    // screenshot command has to create it.
    std::filesystem::remove_all(dir);
    // The two scripts differ only in their file names, so whatever the driver prints must not name
    // the screenshot, or the outputs compared below would differ.
    auto script = [&](const char* name) {
        std::string shot = (dir / name).string();
        // Headless, the window's own drawing is the capture, and a lost device is nothing.
        return "seed 3\nstart\ntap Box\nset Panel.activeSelf = true\nwait 0.25\nscreenshot " +
               shot + "\ndevice lost\nscreenshot window " + shot + ".shown" +
               "\nstart 1\ndrag Probe to Goal\nprint Probe.pos.x\nprint Probe.DriverProbe.roll\n";
    };
    auto a = run(script("a.png")), b = run(script("b.png"));
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    std::string pa = readFile((dir / "a.png").string()), pb = readFile((dir / "b.png").string());
    // Two missing files would both read as empty and pass as equal, so the size is checked first.
    EXPECT_GT(pa.size(), 1000u);
    // A PNG file starts with a byte outside ASCII, followed by the letters PNG, hence the offset
    // of 1.
    EXPECT_EQ(pa.substr(1, 3), "PNG");
    // Comparing inside EXPECT_TRUE keeps the raw image bytes out of the failure message, where
    // EXPECT_EQ would print both files.
    EXPECT_TRUE(pa == pb) << "screenshots differ";
    EXPECT_TRUE(pa == readFile((dir / "a.png.shown").string())) << "the window shot differs";
    std::filesystem::remove_all(dir);
}
