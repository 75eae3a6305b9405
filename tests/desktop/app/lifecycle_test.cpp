// The app leaving the player and coming back, through SDL's events pushed into the window's
// queue: progress made durable, the audio held, the game paused, and all of it let go on return.

#include "desktop_fixture.h"
#include "runner_pointing.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/store/key_value_store.h"

#include <filesystem>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

class DesktopLifecycle : public DesktopGame {
protected:
    DesktopLifecycle() {
        std::string pattern = (fs::temp_directory_path() / "krimble-lifecycle-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        storePath = (dir / "progress.db").string();
    }
    ~DesktopLifecycle() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What the store file holds under `key` on its own, as a power cut would leave it: without
    // the write-ahead log that a commit alone reaches.
    std::optional<int> InFileAlone(const std::string& key) {
        const fs::path copy = dir / "alone" / "progress.db";
        fs::remove_all(copy.parent_path());
        fs::create_directories(copy.parent_path());
        fs::copy_file(storePath, copy);
        KeyValueStore alone(copy.string());
        return alone.Has(key) ? std::optional<int>(alone.Get(key)) : std::nullopt;
    }
    bool AudioHeld() { return engine().Module<AudioModule>().appHeld(); }

    fs::path dir;
};


// In the interrogation, with a finger on the suspect, the app goes to the background and, later,
// the window loses the focus (another app's window over it): each time progress reaches the file,
// the audio is held, the finger is lifted and the game pauses; coming back lets the audio go and
// leaves the game paused until the player resumes.
TEST_F(DesktopLifecycle, LeavingSavesSilencesAndPausesUntilThePlayerResumes) {
    ASSERT_TRUE(Play(kToTheInterrogation));
    struct Case {
        const char* what;
        bool background;  // SDL's background events; else the window's focus
    };
    const Case cases[] = {{"the background", true}, {"the window's focus", false}};
    int mark = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float x = 0, y = 0;
        ASSERT_EQ(PointOfZone(engine(), "KAFA_SAG_UST", x, y), "");
        PushFinger(SDL_FINGERDOWN, 1, {x, y});
        Frames(10);
        ASSERT_TRUE(Play("expect TouchManager.onTouch == true"));
        KeyValueStore::Default().Set("lifecycleMark", ++mark);
        ASSERT_NE(InFileAlone("lifecycleMark"), mark) << "a commit alone waits in the log";
        const int checkpoints = events.lifecycle().checkpoints();

        // Leaving: done as SDL raises the events, before any frame (a phone stops the game's
        // thread right after the background ones).
        if (c.background) {
            PushEvent(SDL_APP_WILLENTERBACKGROUND);
            PushEvent(SDL_APP_DIDENTERBACKGROUND);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        EXPECT_EQ(events.lifecycle().checkpoints(), checkpoints + 1);
        EXPECT_EQ(InFileAlone("lifecycleMark"), mark);
        EXPECT_TRUE(AudioHeld());
        // The background holds game time under its own name at once; the focus loss stops it with
        // the game's pause, in the frame that reads it.
        EXPECT_EQ(Time::IsHeld(AppLifecycle::kHold), c.background);
        Frames(1);
        const float stopped = Time::time();
        Frames(30);
        EXPECT_EQ(Time::time(), stopped);
        ASSERT_TRUE(Play("expect PauseMenu.paused == true\nexpect TouchManager.onTouch == false"));
        EXPECT_FALSE(engine().Module<InputModule>().ButtonHeld(0)) << "the finger's release would never come";

        // Back: the audio and the background's hold let go; the game stays paused for the player.
        if (c.background) {
            PushEvent(SDL_APP_WILLENTERFOREGROUND);
            PushEvent(SDL_APP_DIDENTERFOREGROUND);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        EXPECT_EQ(events.Poll(engine(), ads, PointerSpace{}, true).cameBack, c.background);
        EXPECT_FALSE(Time::IsHeld(AppLifecycle::kHold));
        EXPECT_FALSE(AudioHeld());
        Frames(30);
        EXPECT_EQ(Time::time(), stopped);
        EXPECT_FALSE(AudioHeld());
        ASSERT_TRUE(Play(R"(
expect PauseMenu.paused == true
click-bound PauseMenu.ResumeGame
advance 0.5
expect PauseMenu.paused == false
)"));
        EXPECT_GT(Time::time(), stopped);
    }
}

TEST_F(DesktopLifecycle, OnTheMenuTheGameGoesOnOnceThePlayerIsBack) {
    ASSERT_TRUE(Play("store set firstGame 1\nlaunch\nadvance 1"));
    struct Case {
        const char* what;
        Uint32 leave1, leave2, back1, back2;  // SDL_WINDOWEVENT: the focus
        bool holdsTime;
    };
    const Case cases[] = {
        {"the window's focus", SDL_WINDOWEVENT, 0, SDL_WINDOWEVENT, 0, false},
        {"the background", SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND,
         SDL_APP_DIDENTERFOREGROUND, true},
    };
    const auto push = [this](Uint32 type, bool leaving) {
        if (type == SDL_WINDOWEVENT) PushWindowEvent(leaving ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
        else if (type) PushEvent(type);
    };
    int checkpoints = 0;
    for (const Case& c : cases) {
        KeyValueStore::Default().Set("lifecycleMark", ++checkpoints);
        push(c.leave1, true);
        push(c.leave2, true);
        EXPECT_EQ(events.lifecycle().checkpoints(), checkpoints) << c.what;
        EXPECT_EQ(InFileAlone("lifecycleMark"), checkpoints) << c.what;
        EXPECT_TRUE(AudioHeld()) << c.what;
        const float before = Time::time();
        Frames(30);
        EXPECT_EQ(Time::time() == before, c.holdsTime) << c.what;
        // The menu offers no pause: nothing waits for the player.
        ASSERT_TRUE(Play("expect PauseMenu.paused == false"));
        push(c.back1, false);
        push(c.back2, false);
        Frames(30);
        EXPECT_FALSE(AudioHeld()) << c.what;
        EXPECT_GT(Time::time(), before + (c.holdsTime ? 0.f : 0.5f - 1e-3f)) << c.what;
    }
}

}  // namespace
}  // namespace krimble::test
