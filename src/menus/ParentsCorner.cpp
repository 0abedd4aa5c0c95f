/*
 * Runs a settings panel whose rows show stored choices and whose buttons change them. Request goes
 * through the gate, which then instantiates the template; awake wires the buttons by object path
 * and fills the rows. The volume, language and switch handlers end in step, stepLanguage or
 * toggle, which write through parents::choices(), stop if the write reports false, and otherwise
 * redraw the rows. Starting over takes two stages: a question is shown first, and its Yes button
 * empties the settings store, writes the kept keys back and loads the home scene.
 */
#include "menus/ParentsCorner.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

#include "core/SceneIndex.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/backend.h"
#include "eng/core/log.h"
#include "eng/core/run_state.h"
#include "eng/core/text_mesh.h"
#include "eng/core/translations.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "eng/services/services.h"
#include "eng/services/settings_store.h"
#include "menus/MenuControls.h"
#include "menus/ParentalGate.h"
#include "reporting/GeneralStaticScript.h"

using parents::Choice;

// Refers to the corner now on screen: awake sets it, onDestroy empties it, and Request does
// nothing while it is set.
eng::CompRef<ParentsCorner> ParentsCorner::open;

namespace {
const eng::Color kGrey{0.75f, 0.75f, 0.75f, 0.55f}; // greyed: locked or not set up
const eng::Color kWhite{1, 1, 1, 1};

// Gives the untranslated word. Refresh passes it through eng::tr for display, while toggle logs it
// as it is.
const char* onOff(bool on) {
    return on ? N_("On") : N_("Off");
}
} // namespace

std::string languageName(const std::string& code) {
    static const std::pair<const char*, const char*> names[] = {
        // Each language by its own name, so a parent finds theirs whatever the game shows.
        {"", N_("Follow the system")},
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"pt_BR", "Português (Brasil)"},
        {"ar", "العربية"},
        {"hi", "हिन्दी"},
        {"zh_CN", "简体中文"},
    };
    // Only the entry with the empty code is translated; the language names are returned as
    // written.
    for (auto& [c, name] : names)
        if (code == c) return c[0] == '\0' ? eng::tr(name) : name;
    // A code outside the table is shown as itself, so "it" would read "it".
    return code;
}

// Keys match by exact spelling. A new setting that must survive starting over has to be added
// here, or ConfirmStartOver drops it with the progress.
const std::vector<std::string>& ParentsCorner::keptKeys() {
    // The grown-ups' answers and choices, the ad configuration's cache and the installation id:
    // what is not the child's progress.
    static const std::vector<std::string> keys = {
        "sounds",        "PrivacyPolicy",    "RateUs",         "escbtn",         "MusicVolume",
        "EffectsVolume", "Language",         "Fullscreen",     "OnlineFeatures", "ErrorReports",
        "ParentsGate",   "updateCounter",    "show_banner",    "banner_type",    "Show_CB",
        "orvaneBanner",  "orvaneInterstial", "orvaneRewarded", "vistraId",       "PellowID",
        "StartDate",     eng::kDeviceIdKey,
    };
    return keys;
}

void ParentsCorner::Request() {
    if (open) return;
    ParentalGate::request("parents' corner", [] {
        // Checked again, because a corner may have opened between the request and the moment the
        // gate runs this callback.
        if (open) return;
        eng::Object& o = eng::instantiate(eng::templateObject(kTemplate));
        menus::coverView(o);
        eng::log::info("PARENTS: corner opened");
    });
}

void ParentsCorner::awake() {
    open = this;
    const std::pair<const char*, void (ParentsCorner::*)()> buttons[] = {
        {"Rows/Music/Less", &ParentsCorner::MusicDown},
        {"Rows/Music/More", &ParentsCorner::MusicUp},
        {"Rows/Effects/Less", &ParentsCorner::EffectsDown},
        {"Rows/Effects/More", &ParentsCorner::EffectsUp},
        {"Rows/Language/Less", &ParentsCorner::LanguagePrev},
        {"Rows/Language/More", &ParentsCorner::LanguageNext},
        {"Rows/Fullscreen/Switch", &ParentsCorner::ToggleFullscreen},
        {"Rows/Online/Switch", &ParentsCorner::ToggleOnline},
        {"Rows/Reports/Switch", &ParentsCorner::ToggleReports},
        {"Rows/Gate/Switch", &ParentsCorner::ToggleGate},
        {"StartOverBtn", &ParentsCorner::StartOver},
        {"CloseBtn", &ParentsCorner::Close},
        {"Confirm/YesBtn", &ParentsCorner::ConfirmStartOver},
        {"Confirm/NoBtn", &ParentsCorner::CancelStartOver},
    };
    // The init capture copies the member pointer into the listener; the table is a local and is
    // gone by the time a button is pressed.
    for (auto& [path, fn] : buttons)
        object().find(path).get<eng::UIButton>().addListener([this, fn = fn] { (this->*fn)(); });
    auto& back = object().add<eng::BackKeyHandler>();
    back.target = object();
    // The handler names its method as text, so this must stay equal to the name "Close" registered
    // below.
    back.message = "Close";
    back.modal = true;
    Refresh();
}

void ParentsCorner::onDestroy() {
    // Empties the reference only if it still means this corner, so destroying an older one cannot
    // wipe the reference a newer one set in awake.
    if (open.get() == this) open = {};
}

// Either flag blocks the row's controls, but only locked shows the Locked child. A row with usable
// false and locked false is therefore greyed without the lock mark, as Reports is when reports are
// not possible.
void ParentsCorner::showRow(const std::string& row, const std::string& value, bool locked,
                            bool usable) {
    eng::Object& r = object().find("Rows/" + row);
    r.find("Value").get<eng::UIText>().text = value;
    r.find("Locked").setActive(locked);
    // A row has either Less and More or a single Switch, so the controls it lacks are skipped.
    for (const char* control : {"Less", "More", "Switch"}) {
        eng::Object* c = r.tryFind(control);
        if (!c) continue;
        c->get<eng::UIButton>().interactable = usable && !locked;
        c->get<eng::UIImage>().color = usable && !locked ? kWhite : kGrey;
    }
}

// Rereads every choice instead of being told what changed, so a handler can call it after any
// change.
void ParentsCorner::Refresh() {
    const parents::ParentChoices& p = parents::choices();
    showRow("Music", std::to_string(p.value(Choice::MusicVolume)) + "%",
            p.locked(Choice::MusicVolume), true);
    showRow("Effects", std::to_string(p.value(Choice::EffectsVolume)) + "%",
            p.locked(Choice::EffectsVolume), true);
    showRow("Language", languageName(p.chosenLanguage()), p.locked(Choice::Language), true);
    // In kiosk mode the row reads On and is locked, whatever the stored choice says.
    showRow("Fullscreen", eng::tr(onOff(p.on(Choice::Fullscreen) || p.kiosk())),
            p.locked(Choice::Fullscreen) || p.kiosk(), true);
    showRow("Online", eng::tr(onOff(p.on(Choice::OnlineFeatures))),
            p.locked(Choice::OnlineFeatures), true);
    // Only what can happen: with no mail host (in a browser, no report endpoint) a report
    // cannot go anywhere.
    using R = GeneralStaticScript::Reports;
    const R reports = GeneralStaticScript::ReportsState();
    // The last branch takes every state not tested before it, so a new value of R would read
    // "Reports on" until it gets its own test.
    const char* text = reports == R::NotSetUp      ? N_("Reports: not set up")
                       : reports == R::Unavailable ? N_("Reports: unavailable")
                       : reports == R::Off         ? N_("Reports off")
                       : reports == R::NeedsOnline ? N_("Reports: need online")
                                                   : N_("Reports on");
    showRow("Reports", eng::tr(text), p.locked(Choice::ErrorReports),
            GeneralStaticScript::ReportsPossible());
    showRow("Gate", eng::tr(onOff(p.on(Choice::ParentsGate))), p.locked(Choice::ParentsGate), true);
}

// Meant for the two volumes only: any choice other than MusicVolume is applied as the effects
// volume. Values are whole percents, so 95 plus 10 is clamped from 105 to 100.
void ParentsCorner::step(Choice c, int delta) {
    parents::ParentChoices& p = parents::choices();
    const int v = std::clamp(p.value(c) + delta, 0, 100);
    // The choice is stored first; if that reports false, the engine keeps its volume and the rows
    // stay as they are.
    if (!p.set(c, v)) return;
    eng::Engine& e = eng::Engine::current();
    // The engine takes a fraction, so a stored 70 is passed as 0.7.
    if (c == Choice::MusicVolume)
        e.setMusicVolume(v / 100.0f);
    else
        e.setEffectsVolume(v / 100.0f);
    eng::log::info(std::string("PARENTS: ") + parents::storeKey(c) + " " + std::to_string(v));
    Refresh();
}

void ParentsCorner::stepLanguage(int delta) {
    parents::ParentChoices& p = parents::choices();
    const auto& codes = parents::languageCodes();
    const auto n = static_cast<int>(codes.size());
    // A chosen code missing from the list gives at == n, which wraps like position 0: one step
    // forward leads to 1, one step back to n - 1.
    const auto at = std::find(codes.begin(), codes.end(), p.chosenLanguage()) - codes.begin();
    // The remainder of a negative number is negative in C++, hence the added n. With 5 codes,
    // stepping back from 0 gives -1, then 4, so the list wraps round. The list must not be empty,
    // since n is the divisor.
    const int next = ((static_cast<int>(at) + delta) % n + n) % n;
    if (!p.setLanguage(codes[static_cast<size_t>(next)])) return;
    // Stored for the next start; the running scenes keep their texts.
    eng::log::info("PARENTS: Language \"" + codes[static_cast<size_t>(next)] + "\"");
    Refresh();
}

// Only stores and redraws. Handlers whose choice also affects the engine apply it themselves
// afterwards.
void ParentsCorner::toggle(Choice c) {
    parents::ParentChoices& p = parents::choices();
    const bool on = !p.on(c);
    if (!p.set(c, on ? 1 : 0)) return;
    eng::log::info(std::string("PARENTS: ") + parents::storeKey(c) + " " + onOff(on));
    Refresh();
}

void ParentsCorner::ToggleFullscreen() {
    if (parents::choices().kiosk()) return;
    toggle(Choice::Fullscreen);
    // Reads the choice back instead of assuming it flipped, so a change that was not accepted does
    // not alter the window mode.
    eng::Engine::current().backend().setFullscreen(parents::choices().on(Choice::Fullscreen));
}

void ParentsCorner::ToggleOnline() {
    toggle(Choice::OnlineFeatures);
    // toggle has already redrawn the rows, but before the engine got the new permission, hence the
    // second redraw below.
    eng::Engine::current().setOnlineAllowed(parents::choices().on(Choice::OnlineFeatures));
    Refresh(); // the reports row says whether reports can go out
}

void ParentsCorner::ToggleReports() {
    // The row's button is disabled in this state, but the method can also be reached by its
    // registered name.
    if (!GeneralStaticScript::ReportsPossible()) return;
    toggle(Choice::ErrorReports);
}

void ParentsCorner::ToggleGate() {
    toggle(Choice::ParentsGate);
}

void ParentsCorner::StartOver() {
    object().find("Confirm").setActive(true);
}

void ParentsCorner::CancelStartOver() {
    object().find("Confirm").setActive(false);
}

void ParentsCorner::ConfirmStartOver() {
    eng::SettingsStore& s = eng::settings();
    // Read what stays, clear the store, write it back: the child's progress (coins, unlocked
    // scenes, paid coin locks, scores) is every other key.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> kept;
    // Serves as the fallback for getString: getting it back means the key holds no text and is
    // read as a number instead. An empty fallback would not do, because a stored empty text would
    // then be taken for a number.
    const std::string probe = "\x01";
    for (const std::string& key : keptKeys()) {
        // Keys that were not set stay unset, rather than being written back with a default.
        if (!s.hasKey(key)) continue;
        const std::string text = s.getString(key, probe);
        if (text != probe)
            kept.emplace_back(key, text);
        else
            kept.emplace_back(key, s.getInt(key));
    }
    // From here until the loop below ends, the kept values exist only in kept, so nothing may
    // return in between.
    s.deleteAll();
    for (auto& [key, value] : kept) {
        // Each value goes back with the type it was read as, so later getInt and getString calls
        // find what they did before.
        if (auto* i = std::get_if<int>(&value))
            s.setInt(key, *i);
        else
            s.setString(key, std::get<std::string>(value));
    }
    eng::log::info("PARENTS: started over; coins and unlocks cleared");
    eng::destroy(object());
    // Home again from the start, so every counter shows the fresh state.
    eng::loadScene(SceneIndex::Home);
}

void ParentsCorner::Close() {
    if (eng::Object* confirm = object().tryFind("Confirm"); confirm && confirm->activeSelf()) {
        CancelStartOver();
        return;
    }
    eng::destroy(object());
}

ENG_REGISTER(ParentsCorner) {
    t.method("MusicDown", &ParentsCorner::MusicDown)
        .method("MusicUp", &ParentsCorner::MusicUp)
        .method("EffectsDown", &ParentsCorner::EffectsDown)
        .method("EffectsUp", &ParentsCorner::EffectsUp)
        .method("LanguagePrev", &ParentsCorner::LanguagePrev)
        .method("LanguageNext", &ParentsCorner::LanguageNext)
        .method("ToggleFullscreen", &ParentsCorner::ToggleFullscreen)
        .method("ToggleOnline", &ParentsCorner::ToggleOnline)
        .method("ToggleReports", &ParentsCorner::ToggleReports)
        .method("ToggleGate", &ParentsCorner::ToggleGate)
        .method("StartOver", &ParentsCorner::StartOver)
        .method("ConfirmStartOver", &ParentsCorner::ConfirmStartOver)
        .method("CancelStartOver", &ParentsCorner::CancelStartOver)
        .method("Close", &ParentsCorner::Close)
        .method("Refresh", &ParentsCorner::Refresh)
        .staticField("open", &ParentsCorner::open);
    // The static outlives a run, and a leftover reference could make Request do nothing in the
    // next one.
    eng::addRunReset([] { ParentsCorner::open = {}; });
}
