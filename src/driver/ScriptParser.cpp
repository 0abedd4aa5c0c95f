/*
 * Turns script text into the list of commands to run, throwing MalformedLine for the first bad
 * line it finds. The expander hands over source lines one at a time; each is split into tokens,
 * matched to a command row, parsed into a payload and stamped with its place for later messages.
 * The order check comes last because it has to look ahead through the whole list. Reading a file
 * is a separate step that returns its error instead of throwing.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/Script.h"
#include "driver/ScriptError.h"
#include "driver/ScriptExpander.h"
#include "driver/ScriptLexer.h"
#include "driver/Suggest.h"

namespace driver {

namespace {

Command parseLine(const std::vector<Token>& t) {
    // Needs at least one token. A quoted first word is never looked up, so "start" in quotes is an
    // unknown command.
    const CommandRow* row = t[0].quoted ? nullptr : findCommand(t[0].raw);
    if (!row) {
        auto close = similarNames(t[0].text, commandNames(), 3);
        throw ScriptError("unknown command '" + t[0].text + "'" +
                          (close.empty() ? "" : "; did you mean " + quotedList(close) + "?"));
    }
    // The full token list keeps the command name and the second list drops it: `start 2` gives two
    // words and one argument.
    CommandLine line{*row, t, std::vector<Token>(t.begin() + 1, t.end())};
    Command c;
    c.row = row;
    c.payload = row->parse(line);
    return c;
}

// seed and pref set up the next start; everything else needs a running game.
void checkOrder(const std::vector<Command>& script) {
    bool started = false;
    for (size_t i = 0; i < script.size(); ++i) {
        const Command& c = script[i];
        switch (c.row->phase) {
        case Phase::Start:
            started = true;
            break;
        case Phase::Anywhere: // sets up the next start (window: the running game too)
            break;
        case Phase::BeforeStart: {
            bool later = false;
            // One start further down is enough: in seed, start, seed the first seed passes and the
            // last is refused.
            for (size_t j = i + 1; j < script.size() && !later; ++j)
                later = script[j].row->phase == Phase::Start;
            if (!later)
                throw MalformedLine(c.file, c.line, c.text,
                                    "seed and pref set up the game before it starts: put them "
                                    "before a start");
            break;
        }
        case Phase::Running:
            if (!started)
                throw MalformedLine(c.file, c.line, c.text,
                                    "the game is not running yet: start it first");
            break;
        }
    }
}

} // namespace

eng::Result<std::string> readScriptFile(const std::string& file) {
    std::error_code ec;
    // A folder opens like a file here and reads as an empty script that passes.
    if (std::filesystem::is_directory(file, ec)) return eng::fail("is a folder, not a script");
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    if (in) s << in.rdbuf();
    // Tests the file stream, not s: inserting an empty file sets failbit on s alone, so an empty
    // script still returns empty text.
    if (!in || in.bad())
        return eng::fail(std::filesystem::exists(file, ec) ? "cannot read it" : "no such file");
    return s.str();
}

std::vector<Command> parseScript(const std::string& text, const std::string& name,
                                 const ScriptReader& read) {
    std::vector<Command> out;
    expandScript(text, name, read, [&](const SourceLine& l) {
        try {
            Command c = parseLine(splitLine(l.text));
            c.file = l.file;
            c.line = l.line;
            c.text = l.text;
            out.push_back(std::move(c));
        } catch (const MalformedLine&) {
            // Already names its own file and line, so it must not be wrapped again with this
            // line's place.
            throw;
        } catch (const ScriptError& e) {
            throw MalformedLine(l.file, l.line, l.text, e.what());
        }
    });
    checkOrder(out);
    return out;
}

} // namespace driver
