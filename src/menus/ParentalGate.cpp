#include "menus/ParentalGate.h"

#include "core/ParentChoices.h"
#include "menus/MenuControls.h"
#include "platform/back_key_handler.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/run_state.h"
#include "platform/text_mesh.h"
#include "platform/ui_image.h"
#include "platform/world.h"

eng::CompRef<ParentalGate> ParentalGate::open;

std::string numberInWords(int n) {
    static const char* small[] = {"zero",    "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                 "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return small[n];
    return std::string(tens[n / 10]) + (n % 10 ? std::string("-") + small[n % 10] : "");
}

bool ParentalGate::enabled() {
    // A kiosk has no way out without a grown-up, whatever the gate's own switch says.
    return parents::choices().kiosk() || parents::choices().on(parents::Choice::ParentsGate);
}

void ParentalGate::request(const std::string& what, std::function<void()> leave) {
    if (!enabled()) {
        leave();
        return;
    }
    if (open) {
        eng::log::info("PARENTAL GATE: already asking; " + what + " not started");
        return;
    }
    eng::Object& o = eng::instantiate(eng::templateObject(kTemplate));
    menus::coverView(o);
    ParentalGate& gate = o.get<ParentalGate>();
    gate.what_ = what;
    gate.leave_ = std::move(leave);
    eng::log::info("PARENTAL GATE: asking before " + what);
}

void ParentalGate::awake() {
    open = this;
    firstNumber = eng::random().range(11, 39);
    secondNumber = eng::random().range(3, 9);
    object().find("Question").get<eng::UIText>().text =
        "What is " + numberInWords(firstNumber) + " plus " + numberInWords(secondNumber) + "?";
    eng::Object& keypad = object().find("Keypad");
    for (int d = 0; d <= 9; ++d)
        keypad.find("Key" + std::to_string(d)).get<eng::UIButton>().addListener([this, d] {
            Digit(d);
        });
    object().find("CloseBtn").get<eng::UIButton>().addListener([this] { Close(); });
    // The gate is drawn over every pop-up, so it joins their back-key stack and takes the press
    // before a settings or shop pop-up beneath it could.
    auto& back = object().add<eng::BackKeyHandler>();
    back.target = object();
    back.message = "Close";
    back.modal = true;
}

void ParentalGate::update() {
    if (eng::Engine::current().input().backPressed()) Close();
}

void ParentalGate::onDestroy() {
    if (open.get() == this) open = {};
}

void ParentalGate::Digit(int d) {
    if (finished_ || typed.size() >= 2 || d < 0 || d > 9) return;
    typed += static_cast<char>('0' + d);
    object().find("Answer/Typed").get<eng::UIText>().text = typed;
    if (typed.size() == 2) finish(std::stoi(typed) == answer());
}

void ParentalGate::Close() {
    finish(false);
}

void ParentalGate::finish(bool passed) {
    if (finished_) return; // a second key in the frame that ended it
    finished_ = true;
    // `open` stays set until the object is gone at the end of the frame, so a back key that
    // closed the gate is not taken again by a menu later in the same frame.
    eng::destroy(object());
    eng::log::info(std::string("PARENTAL GATE: ") + (passed ? "passed; " : "not passed; ") + what_ +
                   (passed ? " opens" : " stays closed"));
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
    eng::addRunReset([] { ParentalGate::open = {}; });
}
