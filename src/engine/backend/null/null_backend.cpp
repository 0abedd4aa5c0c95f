// A backend for unit tests that need neither a window nor pixels.
#include "eng/backend/backends.h"

namespace eng {

namespace {

class NullBackend final : public Backend {
  public:
    NullBackend() : audio_(makeSilentAudio()) {}
    void pollInput(std::vector<InputEvent>&) override {}
    void present(const RenderList&) override {}
    Result<> capturePng(const RenderList&, const std::string&) override {
        return fail("no renderer");
    }
    AudioDevice& audio() override { return *audio_; }
    bool headless() const override { return true; }
    ScreenInfo screen() const override { return {}; }

  private:
    std::unique_ptr<AudioDevice> audio_;
};

} // namespace

std::unique_ptr<Backend> makeNullBackend() {
    return std::make_unique<NullBackend>();
}

} // namespace eng
