// The shipped sounds through SDL_mixer, on the dummy driver so that no device is needed.

#include "platform/audio/audio.h"
#include "platform/audio/mixer_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace krimble::test {
namespace {

// Judges the mixer by the captured log: a sound that fails shows as a line at WARNING or above.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 1 overwrites a driver already set in the environment; this must come before the
        // mixer opens.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetEcho(false);
        // The captured log is shared by the whole process, so an earlier test's warnings would be
        // counted here.
        Log::ClearCapture();
        engine.RegisterScene("s", [](Engine&) {});
        engine.LoadSceneNow("s");
        std::string error;
        std::unique_ptr<MixerAudio> mixer = MixerAudio::Open(error);
        ASSERT_TRUE(mixer) << error;
        engine.Module<AudioModule>().SetBackend(std::move(mixer));
    }
    // Lets the mixer go while the engine that holds it is still alive.
    void TearDown() override { engine.Module<AudioModule>().SetBackend(nullptr); }
    int Warnings() const {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.level >= LogLevel::WARNING;
        return n;
    }

    Engine engine;
};

// A file SDL_mixer cannot decode (a format it lacks, a truncated file) would warn here.
TEST_F(MixerTest, EverySoundOfTheManifestDecodesAndPlays) {
    AudioModule& audio = engine.Module<AudioModule>();
    // Without this an empty catalogue would pass, as the loop would play nothing.
    ASSERT_GT(audio.catalogue().size(), 40u);
    for (const auto& [name, entry] : audio.catalogue().entries()) {
        // PlayMusic's outcome is not checked here, so for looping sounds only the log check at the
        // end tells.
        if (entry.loop) audio.PlayMusic(name);
        else EXPECT_TRUE(audio.PlayVoice(name)) << name;
        engine.Tick(1.0 / 60);
    }
    audio.SetAppHeld(true);
    audio.SetAppHeld(false);
    audio.StopMusic();
    for (const LogLine& l : Log::Captured()) EXPECT_LT(l.level, LogLevel::WARNING) << l.text;
}

TEST_F(MixerTest, AFileThatIsNotASoundWarnsOnceAndStaysSilent) {
    std::vector<std::string> problems;
    // The entry names a JSON file as its sound, so decoding it has to fail.
    engine.Module<AudioModule>().SetCatalogue(SoundCatalogue::Parse(
        R"({"odd": {"file": "manifest.json", "duration": 1}})", std::string(KRIMBLE_SOUNDS), "test", problems));
    AudioModule& audio = engine.Module<AudioModule>();
    audio.Play("odd");
    audio.Play("odd");
    // Two plays, one warning: the second failure must stay quiet.
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace
}  // namespace krimble::test
