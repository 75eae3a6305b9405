// The audio module's rules over a backend that writes down what it is asked to do, and the
// sound catalogue's reading of manifests, the shipped one included.

#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace krimble::test {
namespace {

// Kept apart from the backend because the audio module owns that one, while the tests need to read
// the lines.
struct Calls {
    std::vector<std::string> lines;
};

// Turns each request into one line of text, so a test can compare the whole sequence, order
// included, with a list.
class WrittenDown final : public AudioBackend {
public:
    explicit WrittenDown(Calls& calls) : calls_(calls) {}
    std::string_view name() const override { return "written down"; }
    void PlayEffect(const SoundEntry& s, float volume, bool voice) override {
        // to_string writes six decimals, and the first four characters keep two of them: 0.6
        // becomes "0.60".
        calls_.lines.push_back((voice ? "voice " : "effect ") + s.name + " " + std::to_string(volume).substr(0, 4));
    }
    void PlayMusic(const SoundEntry& s, float) override { calls_.lines.push_back("music " + s.name); }
    void StopMusic() override { calls_.lines.push_back("stop music"); }
    void PauseEffects(bool p) override { calls_.lines.push_back(p ? "pause effects" : "resume effects"); }
    void PauseAll(bool p) override { calls_.lines.push_back(p ? "pause all" : "resume all"); }
    void StopEffects() override { calls_.lines.push_back("stop effects"); }

private:
    Calls& calls_;
};

// One short effect, one voice of 1.5 s and two looping tracks, so that music can be replaced as
// well as repeated.
constexpr const char* kManifest = R"({
  "tap": {"file": "tap.wav", "volume": 0.6, "duration": 0.1},
  "laugh": {"file": "laugh.ogg", "volume": 0.8, "duration": 1.5},
  "office": {"file": "office.ogg", "volume": 0.5, "duration": 30, "loop": true},
  "desk": {"file": "desk.ogg", "volume": 0.5, "duration": 30, "loop": true}
})";

// Runs the audio module inside an engine with an empty scene, which is there only so that time can
// be ticked.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        engine.RegisterScene("s", [](Engine&) {});
        engine.LoadSceneNow("s");
        std::vector<std::string> problems;
        audio().SetCatalogue(SoundCatalogue::Parse(kManifest, "/sounds", "manifest.json", problems));
        // A fault in the test's own manifest stops the test here, before it could look like a
        // fault in playback.
        ASSERT_TRUE(problems.empty());
        audio().SetBackend(std::make_unique<WrittenDown>(calls));
        // Drops whatever the module asks of a backend on receiving it, so each test begins with an
        // empty list.
        calls.lines.clear();
    }
    AudioModule& audio() { return engine.Module<AudioModule>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.1);
    }
    // TakeStarted hands over the sounds started since the last call and forgets them, so a second
    // call right after gives nothing.
    std::vector<std::string> Started() {
        std::vector<std::string> out;
        for (const StartedSound& s : audio().TakeStarted()) out.push_back(s.name);
        return out;
    }

    Engine engine;
    Calls calls;
};

using Lines = std::vector<std::string>;

// Both refused plays leave no trace in the backend's lines or in the record. Turning sound off
// stops the running effects, while holding the app pauses everything and resumes it on release.
TEST_F(AudioTest, SoundsPlayAndAreRecordedOnlyWhileSoundIsOnAndTheAppIsNotHeld) {
    EXPECT_TRUE(audio().Play("tap"));
    audio().SetSoundOn(false);
    EXPECT_FALSE(audio().Play("tap"));
    audio().SetSoundOn(true);
    audio().SetAppHeld(true);
    EXPECT_FALSE(audio().Play("tap"));
    audio().SetAppHeld(false);
    EXPECT_EQ(calls.lines, (Lines{"effect tap 0.60", "stop effects", "pause all", "resume all"}));
    EXPECT_EQ(Started(), (Lines{"tap"}));
    EXPECT_TRUE(Started().empty()) << "each sound is reported once";
}

TEST_F(AudioTest, AnUnknownNameIsWarnedOnceAndPlaysNothing) {
    EXPECT_FALSE(audio().Play("nope"));
    EXPECT_FALSE(audio().Play("nope"));
    int warnings = 0;
    // Adds 1 for each captured line with exactly this text, so two requests for the same unknown
    // name must add up to one.
    for (const LogLine& l : Log::Captured()) warnings += l.text == "sounds: no sound named \"nope\"";
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(calls.lines.empty());
}

// The music asked for is remembered whether or not it is heard: it starts when music comes on or
// the app is let go, the same track again changes nothing, and another one replaces it.
TEST_F(AudioTest, MusicFollowsTheSettingAndTheAppAndIsNotRestartedByTheSameTrack) {
    audio().SetMusicOn(false);
    audio().PlayMusic("office");
    EXPECT_TRUE(calls.lines.empty());
    audio().SetMusicOn(true);
    audio().PlayMusic("office");
    audio().SetAppHeld(true);
    // Asked for while the app is held, so "music desk" comes after "resume all" and not before it.
    // When music is turned off later, the track is still remembered by name although nothing
    // plays.
    audio().PlayMusic("desk");
    audio().SetAppHeld(false);
    audio().SetMusicOn(false);
    EXPECT_EQ(calls.lines, (Lines{"music office", "pause all", "resume all", "music desk", "stop music"}));
    EXPECT_EQ(Started(), (Lines{"office", "desk"}));
    EXPECT_EQ(audio().music(), "desk");
    EXPECT_FALSE(audio().musicPlaying());
}

// Busy is counted in game time: 10 frames of 0.1 s leave 0.5 s of the voice. The 20 held frames
// would outlast that by far but do not count, and 6 more bring the total to 1.6 s, past its 1.5.
TEST_F(AudioTest, TheVoiceIsBusyForItsDurationInGameTimeAndHeldWithIt) {
    EXPECT_TRUE(audio().PlayVoice("laugh"));
    EXPECT_EQ(calls.lines, (Lines{"voice laugh 0.80"}));
    Frames(10);  // 1 s of 1.5
    EXPECT_TRUE(audio().VoiceBusy());
    Time::Hold("pause");
    Frames(20);
    EXPECT_TRUE(audio().VoiceBusy()) << "a pause holds the voice where it is";
    Time::Release("pause");
    Frames(6);
    EXPECT_FALSE(audio().VoiceBusy());
    EXPECT_EQ(calls.lines, (Lines{"voice laugh 0.80", "pause effects", "resume effects"}));
}

// A relaunch forgets the track and puts the sound setting back to on, but the backend installed by
// SetUp stays in place.
TEST_F(AudioTest, ARelaunchStopsWhatPlaysAndKeepsTheBackend) {
    audio().PlayMusic("office");
    audio().SetSoundOn(false);
    engine.Relaunch();
    EXPECT_EQ(audio().music(), "");
    EXPECT_TRUE(audio().soundOn()) << "the game reads its own settings again";
    EXPECT_EQ(audio().backend().name(), "written down");
}

// Pairs the raw JSON value given to "bad" with the text expected after the file and entry name in
// the problem line.
struct BadEntry {
    const char* entry;
    const char* problem;
};

class CatalogueEntries : public ::testing::TestWithParam<BadEntry> {};

TEST_P(CatalogueEntries, AnEntryThatCannotPlayIsLeftOutWithOneLine) {
    std::vector<std::string> problems;
    // A valid entry sits beside the bad one to show that a single fault costs only its own entry.
    // The good one also checks that the path is the folder joined to the file name.
    const std::string text = std::string(R"({"good": {"file": "a.wav", "duration": 1}, "bad": )") + GetParam().entry + "}";
    const SoundCatalogue c = SoundCatalogue::Parse(text, "/s", "m.json", problems);
    EXPECT_EQ(c.size(), 1u);
    ASSERT_NE(c.Find("good"), nullptr);
    EXPECT_EQ(c.Find("good")->path, "/s/a.wav");
    EXPECT_EQ(problems, (Lines{std::string("m.json: \"bad\": ") + GetParam().problem}));
}

// The cases cover a value of the wrong kind, a missing file or duration, a path that climbs out of
// the folder or is absolute, and numbers outside their range. A missing duration gives the same
// line as a negative one.
INSTANTIATE_TEST_SUITE_P(
    Manifest, CatalogueEntries,
    ::testing::Values(BadEntry{"3", "not an object"}, BadEntry{R"({"duration": 1})", "\"file\" must name the sound's file"},
                      BadEntry{R"({"file": "../../etc/x.wav", "duration": 1})", "\"file\" must stay inside the sounds folder"},
                      BadEntry{R"({"file": "/etc/x.wav", "duration": 1})", "\"file\" must stay inside the sounds folder"},
                      BadEntry{R"({"file": "x.wav", "duration": 1, "volume": 1.5})", "\"volume\" must be a number from 0 to 1"},
                      BadEntry{R"({"file": "x.wav", "duration": -1})", "\"duration\" must be a number of seconds, 0 or more"},
                      BadEntry{R"({"file": "x.wav"})", "\"duration\" must be a number of seconds, 0 or more"},
                      BadEntry{R"({"file": "x.wav", "duration": 1, "loop": "yes"})", "\"loop\" must be true or false"}));

TEST(SoundCatalogue, AManifestThatIsNotAnObjectOfSoundsGivesOneLine) {
    // A valid JSON array, an object cut short and plain text: each gives an empty catalogue and a
    // single problem, since there are no entries to report one by one.
    for (const char* text : {"[1, 2]", "{\"a\": ", "nope"}) {
        std::vector<std::string> problems;
        EXPECT_EQ(SoundCatalogue::Parse(text, "/s", "m.json", problems).size(), 0u) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }
}

// Every sound the game plays by a fixed name or builds a name for is in the shipped manifest,
// and its file is there.
TEST(SoundCatalogue, TheShippedManifestHasEverySoundTheGameNamesWithItsFile) {
    std::vector<std::string> problems;
    const SoundCatalogue c = SoundCatalogue::Load(AssetsRoot() + "/sounds", problems);
    // The message is evaluated only when the check fails, and then the list has a first element to
    // read.
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::vector<std::string> names = {"button_tap", "code_right", "code_wrong", "unlock", "coin_burst", "coin_tick",
                                      "purchase_pop", "win_sting", "fail_sting", "ad_start_whoosh", "ad_end_whoosh",
                                      "spray_squirt", "music_office", "music_interrogation"};
    // Builds the names in the same pattern for both sexes: 12 laughs, 3 confessions and 2
    // restraint sounds each. With the 14 fixed names and 3 keypad beeps that makes 51.
    for (const char* sex : {"male", "female"}) {
        for (const char* kind : {"giggle", "spray", "sniff", "shiver"})
            for (int level = 1; level <= 3; ++level)
                names.push_back(std::string("laugh_") + kind + "_" + sex + "_" + std::to_string(level));
        for (int stage = 1; stage <= 3; ++stage) names.push_back(std::string("confession_") + sex + "_" + std::to_string(stage));
        names.push_back(std::string("restraint_strain_") + sex);
        names.push_back(std::string("break_free_") + sex);
    }
    for (int digit = 1; digit <= 3; ++digit) names.push_back("keypad_beep_" + std::to_string(digit));
    for (const std::string& n : names) {
        const SoundEntry* e = c.Find(n);
        // An assert, because the entry is dereferenced below; the test ends at the first missing
        // name.
        ASSERT_NE(e, nullptr) << n;
        EXPECT_TRUE(std::filesystem::is_regular_file(e->path)) << e->path;
        // Searching at position 0 only tests for the prefix: music tracks must loop and no other
        // listed sound may.
        EXPECT_EQ(e->loop, n.rfind("music_", 0) == 0) << n;
    }
}

// The switch and the pulse count are static, so the test resets them before it starts and again at
// the end, having turned vibration off. The second pulse must add neither to the count nor to the
// log.
TEST(Vibration, PulsesOnlyWhileOnEachWithOneLine) {
    Log::SetEcho(false);
    Log::ClearCapture();
    Vibration::Reset();
    Vibration::Pulse(40, "break free");
    Vibration::SetOn(false);
    Vibration::Pulse(40, "wrong code");
    EXPECT_EQ(Vibration::pulses(), 1);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, "vibrate 40 ms: break free");
    Vibration::Reset();
}

}  // namespace
}  // namespace krimble::test
