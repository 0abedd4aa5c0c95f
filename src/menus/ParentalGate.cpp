/*
 * Asks an addition in words and runs a stored action only when the right sum is typed. request
 * either runs the action at once or creates the gate from its template and hands it the action;
 * awake then supplies the question and connects the keys, and Digit collects the answer. Right,
 * wrong and closed all end in finish, which acts once per gate. The static open reference marks
 * the gate on screen, keeps a second one from being created and lets menus leave the back key
 * alone.
 */
#include "menus/ParentalGate.h"

#include "core/ParentChoices.h"
#include "eng/core/back_key_handler.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/run_state.h"
#include "eng/core/text_mesh.h"
#include "eng/core/translations.h"
#include "eng/core/ui_image.h"
#include "eng/core/world.h"
#include "eng/services/engine.h"
#include "menus/MenuControls.h"

// Set in awake and cleared when the gate is destroyed or a run is reset.
eng::CompRef<ParentalGate> ParentalGate::open;

namespace {
// Whole words per number: a language's number words rarely compose the way English ones do.
constexpr const char* kNumberWords[100] = {
    NC_("number", "zero"),          NC_("number", "one"),           NC_("number", "two"),
    NC_("number", "three"),         NC_("number", "four"),          NC_("number", "five"),
    NC_("number", "six"),           NC_("number", "seven"),         NC_("number", "eight"),
    NC_("number", "nine"),          NC_("number", "ten"),           NC_("number", "eleven"),
    NC_("number", "twelve"),        NC_("number", "thirteen"),      NC_("number", "fourteen"),
    NC_("number", "fifteen"),       NC_("number", "sixteen"),       NC_("number", "seventeen"),
    NC_("number", "eighteen"),      NC_("number", "nineteen"),      NC_("number", "twenty"),
    NC_("number", "twenty-one"),    NC_("number", "twenty-two"),    NC_("number", "twenty-three"),
    NC_("number", "twenty-four"),   NC_("number", "twenty-five"),   NC_("number", "twenty-six"),
    NC_("number", "twenty-seven"),  NC_("number", "twenty-eight"),  NC_("number", "twenty-nine"),
    NC_("number", "thirty"),        NC_("number", "thirty-one"),    NC_("number", "thirty-two"),
    NC_("number", "thirty-three"),  NC_("number", "thirty-four"),   NC_("number", "thirty-five"),
    NC_("number", "thirty-six"),    NC_("number", "thirty-seven"),  NC_("number", "thirty-eight"),
    NC_("number", "thirty-nine"),   NC_("number", "forty"),         NC_("number", "forty-one"),
    NC_("number", "forty-two"),     NC_("number", "forty-three"),   NC_("number", "forty-four"),
    NC_("number", "forty-five"),    NC_("number", "forty-six"),     NC_("number", "forty-seven"),
    NC_("number", "forty-eight"),   NC_("number", "forty-nine"),    NC_("number", "fifty"),
    NC_("number", "fifty-one"),     NC_("number", "fifty-two"),     NC_("number", "fifty-three"),
    NC_("number", "fifty-four"),    NC_("number", "fifty-five"),    NC_("number", "fifty-six"),
    NC_("number", "fifty-seven"),   NC_("number", "fifty-eight"),   NC_("number", "fifty-nine"),
    NC_("number", "sixty"),         NC_("number", "sixty-one"),     NC_("number", "sixty-two"),
    NC_("number", "sixty-three"),   NC_("number", "sixty-four"),    NC_("number", "sixty-five"),
    NC_("number", "sixty-six"),     NC_("number", "sixty-seven"),   NC_("number", "sixty-eight"),
    NC_("number", "sixty-nine"),    NC_("number", "seventy"),       NC_("number", "seventy-one"),
    NC_("number", "seventy-two"),   NC_("number", "seventy-three"), NC_("number", "seventy-four"),
    NC_("number", "seventy-five"),  NC_("number", "seventy-six"),   NC_("number", "seventy-seven"),
    NC_("number", "seventy-eight"), NC_("number", "seventy-nine"),  NC_("number", "eighty"),
    NC_("number", "eighty-one"),    NC_("number", "eighty-two"),    NC_("number", "eighty-three"),
    NC_("number", "eighty-four"),   NC_("number", "eighty-five"),   NC_("number", "eighty-six"),
    NC_("number", "eighty-seven"),  NC_("number", "eighty-eight"),  NC_("number", "eighty-nine"),
    NC_("number", "ninety"),        NC_("number", "ninety-one"),    NC_("number", "ninety-two"),
    NC_("number", "ninety-three"),  NC_("number", "ninety-four"),   NC_("number", "ninety-five"),
    NC_("number", "ninety-six"),    NC_("number", "ninety-seven"),  NC_("number", "ninety-eight"),
    NC_("number", "ninety-nine"),
};
} // namespace

// The table is indexed by the number itself, so its entries must stay in order without gaps.
// Anything outside 0 to 99 comes back as digits, 100 as "100". The lookup context "number" has to
// match the one the entries are marked with.
std::string numberInWords(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    return eng::trc("number", kNumberWords[n]);
}

bool ParentalGate::enabled() {
    // A kiosk has no way out without a grown-up, whatever the gate's own switch says.
    return parents::choices().kiosk() || parents::choices().on(parents::Choice::ParentsGate);
}

// With the gate off, leave has already run when this returns; with it on, leave runs later or not
// at all, so whatever it captures must still be valid then.
void ParentalGate::request(const std::string& what, std::function<void()> leave) {
    if (!enabled()) {
        leave();
        return;
    }
    // The new action is discarded, not queued, and the one held by the open gate stays unchanged.
    if (open) {
        eng::log::info("PARENTAL GATE: already asking; " + what + " not started");
        return;
    }
    eng::Object& o = eng::instantiate(eng::templateObject(kTemplate));
    menus::coverView(o);
    ParentalGate& gate = o.get<ParentalGate>();
    // awake needs neither of these two, so they can be filled in once the object exists.
    gate.what_ = what;
    gate.leave_ = std::move(leave);
    eng::log::info("PARENTAL GATE: asking before " + what);
}

// The template has to supply Question, Keypad with Key0 to Key9, CloseBtn and Answer/Typed under
// these exact names.
void ParentalGate::awake() {
    open = this;
    // Even with both upper bounds included the sum lies between 14 and 48, so it always has two
    // digits. Digit relies on this, as it judges the answer at the second key; wider ranges that
    // reach 100 or fall below 10 would make the question unanswerable.
    firstNumber = eng::random().range(11, 39);
    secondNumber = eng::random().range(3, 9);
    object().find("Question").get<eng::UIText>().text = eng::fill(
        eng::tr("What is %s plus %s?"), {numberInWords(firstNumber), numberInWords(secondNumber)});
    eng::Object& keypad = object().find("Keypad");
    // Each listener keeps its own copy of d, so Key7 still sends 7 after the loop has moved on.
    for (int d = 0; d <= 9; ++d)
        keypad.find("Key" + std::to_string(d)).get<eng::UIButton>().addListener([this, d] {
            Digit(d);
        });
    object().find("CloseBtn").get<eng::UIButton>().addListener([this] { Close(); });
    // The gate is drawn over every pop-up, so it joins their back-key stack and takes the press
    // before a settings or shop pop-up beneath it could.
    auto& back = object().add<eng::BackKeyHandler>();
    back.target = object();
    // This text must match the name under which Close is registered below.
    back.message = "Close";
    back.modal = true;
}

// The back-key handler added in awake may send Close for the same press; finished_ makes the
// second call harmless.
void ParentalGate::update() {
    if (eng::Engine::current().input().backPressed()) Close();
}

void ParentalGate::onDestroy() {
    // Clears the reference only if it still points here, so the late end of an old gate cannot
    // wipe out a newer one.
    if (open.get() == this) open = {};
}

// Takes one digit and ignores it once the gate has ended or two are typed. For 24 plus 7, the keys
// 3 and 1 build "31", which equals answer() and passes; 1 and 3 build "13" and end the gate at
// once, with no second try.
void ParentalGate::Digit(int d) {
    if (finished_ || typed.size() >= 2 || d < 0 || d > 9) return;
    typed += static_cast<char>('0' + d);
    object().find("Answer/Typed").get<eng::UIText>().text = typed;
    // typed holds exactly two digits here, so stoi can neither throw nor overflow.
    if (typed.size() == 2) finish(std::stoi(typed) == answer());
}

void ParentalGate::Close() {
    finish(false);
}

// The single exit for every outcome. finished_ is set before anything else, so the action runs at
// most once however many keys or close calls arrive.
void ParentalGate::finish(bool passed) {
    if (finished_) return; // a second key in the frame that ended it
    finished_ = true;
    // `open` stays set until the object is gone at the end of the frame, so a back key that
    // closed the gate is not taken again by a menu later in the same frame.
    eng::destroy(object());
    eng::log::info(std::string("PARENTAL GATE: ") + (passed ? "passed; " : "not passed; ") + what_ +
                   (passed ? " opens" : " stays closed"));
    // The action is moved into a local first, so it no longer depends on the gate's own member
    // while it runs. It is called while open is still set, so a gated request made directly from
    // inside it would be dropped.
    if (passed && leave_) {
        auto leave = std::move(leave_);
        leave();
    }
}

ENG_REGISTER(ParentalGate) {
    t.field("firstNumber", &ParentalGate::firstNumber)
        .field("secondNumber", &ParentalGate::secondNumber)
        .field("typed", &ParentalGate::typed)
        .method("Digit", &ParentalGate::Digit)
        .method("Close", &ParentalGate::Close)
        .staticField("open", &ParentalGate::open);
    // A static outlives the scene objects, so it is emptied between runs; a leftover reference
    // must not count as an open gate.
    eng::addRunReset([] { ParentalGate::open = {}; });
}
