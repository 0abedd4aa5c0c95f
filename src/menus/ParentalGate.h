#pragma once
// The parents' gate: with "parental_gate" on in the configuration, every control that leaves
// the game (links, the share sheet) first asks a written sum that only a reader can answer, typed
// on a keypad; only the right answer lets the player out. A wrong answer or the close control
// ends the gate without leaving. Off, everything leaves at once.
#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ParentalGate : public eng::Component {
    ENG_COMPONENT(ParentalGate)
  public:
    /// The gate on screen, if any.
    static eng::CompRef<ParentalGate> open;
    static constexpr const char* kTemplate = "ParentalGate";

    /// Whether the gate is on: always in kiosk mode, else the parents' choice, else the
    /// configuration's "parental_gate".
    static bool enabled();
    /// Runs `leave` at once, or after the gate was passed. A request while a gate is open is
    /// dropped: the open gate stays the one question.
    static void request(const std::string& what, std::function<void()> leave);

    int firstNumber = 0, secondNumber = 0; ///< the question: first plus second
    std::string typed;                     ///< digits typed so far

    int answer() const { return firstNumber + secondNumber; }
    void Digit(int d);
    void Close();

    void awake() override;
    /// The back key closes the gate, as its close control does.
    void update() override;
    void onDestroy() override;

  private:
    void finish(bool passed);
    std::string what_;
    std::function<void()> leave_;
    bool finished_ = false;
};

/// "twenty-four" for 24 (0 to 99).
std::string numberInWords(int n);
