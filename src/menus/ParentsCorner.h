#pragma once
// The parents' corner, opened from the home settings pop-up behind the parents' gate: music and
// effects volume, language, fullscreen, online features, error reports, the gate itself and
// "start over" (after a second question). Every choice is stored at once (ParentChoices); a
// choice a settings file locked shows greyed and does not change.
#include <string>

#include "core/ParentChoices.h"
#include "eng/core/component.h"
#include "eng/core/type_registry.h"

class ParentsCorner : public eng::Component {
    ENG_COMPONENT(ParentsCorner)
  public:
    static eng::CompRef<ParentsCorner> open;
    static constexpr const char* kTemplate = "ParentsCorner";
    /// The stored-settings keys "start over" clears: every key but these.
    static const std::vector<std::string>& keptKeys();

    /// Opens the corner over the whole view, once the gate (when on) was passed.
    static void Request();

    void awake() override;
    void onDestroy() override;

    void MusicDown() { step(parents::Choice::MusicVolume, -kVolumeStep); }
    void MusicUp() { step(parents::Choice::MusicVolume, kVolumeStep); }
    void EffectsDown() { step(parents::Choice::EffectsVolume, -kVolumeStep); }
    void EffectsUp() { step(parents::Choice::EffectsVolume, kVolumeStep); }
    void LanguagePrev() { stepLanguage(-1); }
    void LanguageNext() { stepLanguage(1); }
    void ToggleFullscreen();
    void ToggleOnline();
    void ToggleReports();
    void ToggleGate();
    /// Asks again before anything is cleared.
    void StartOver();
    void ConfirmStartOver();
    void CancelStartOver();
    /// The close control and the back key: the question first when it is up.
    void Close();
    /// Writes every row's value, greys the locked ones.
    void Refresh();

    static constexpr int kVolumeStep = 10;

  private:
    void step(parents::Choice c, int delta);
    void stepLanguage(int delta);
    void toggle(parents::Choice c);
    void showRow(const std::string& row, const std::string& value, bool locked, bool usable);
};

/// A language's name as the corner shows it ("" is "Follow the system").
std::string languageName(const std::string& code);
