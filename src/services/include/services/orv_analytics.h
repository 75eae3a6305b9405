#pragma once
// Reports level progression to the game analytics SDK and app events to the social SDK, and
// starts both SDKs at every scene load. Holds no state; the reporting operations are class-wide.

#include "platform/core/component.h"

#include <string>

namespace krimble {

class OrvAnalytics : public Component {
    KRIMBLE_COMPONENT(OrvAnalytics)
public:
    void Describe(Reflect& r) override;

    /// Every scene load: initialises analytics; activates the social app, or initialises the
    /// social SDK on the first load of the run.
    void Awake() override;

    /// A case begins (NextTask): progression start "StartGame", log line, "LevelStart".
    static void OnGameStart();
    /// A case is won (before the level rises): progression complete "levelcomplete", log line,
    /// "LevelComplete".
    static void OnGameSuccess(int _time);
    /// A case is lost: progression fail "levelfail", log line, "LevelFail".
    static void OnGameOver(int _time);
    /// A rewarded view is requested under `_nereden`: "rvStart" with level and route.
    static void OnRWStart(const std::string& _nereden);
    /// A rewarded view is displayed and granted: "RWCompleted" with the route.
    static void OnRWComplete(const std::string& _nereden);
    /// An interstitial closed: "InterstitialComplete" with the level as an integer description.
    static void OnShowinterstitial();
    /// "OnUpgrade" with `_toplam` as level and `_name` as description; no caller in the game.
    static void OnUpgrade(const std::string& _name, int _toplam);
    /// "showRewarded" with description 1; no caller in the game.
    static void OnRewardedShow();
    /// "ABTestSkinPopupFreq" with `_gelen`; no caller in the game.
    static void ABTestCharacter(int _gelen);
    /// "ABTestAds" with `_gelen`; no caller in the game.
    static void ABTestAds(int _gelen);
    /// "level" with no value and "lv" = `lv`; no caller in the game.
    void LogLevelEvent(int lv);

    /// Social SDK start-up ended: on success activates the app, fetches the app link and logs
    /// the achievement-unlocked event; on failure one error line. Outlives scene loads, so it
    /// is class-wide.
    static void OnSocialInitialized();
    /// The social SDK covers the game (`paused`) or hands it back: time scale 0 or 1.
    static void OnSocialPause(bool paused);
};

}  // namespace krimble
