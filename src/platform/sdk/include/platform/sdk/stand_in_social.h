#pragma once
// The social network SDK we ship: app events go to the event journal (kind "app"); start-up
// completes in the next frame; the runner raises the pause callback.

#include "platform/sdk/social_network.h"

#include <functional>
#include <vector>

namespace krimble {

class StandInSocial final : public SocialNetwork {
public:
    StandInSocial(EventJournal& journal, std::function<double()> clock);

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool paused)> onPause) override;
    void ActivateApp() override { ++activations_; }
    void FetchAppLink(std::function<void(const std::string& url)> onLink) override;
    void LogAppEvent(std::string_view name, std::optional<float> value,
                     const AppEventParameters& parameters = {}) override;
    void OnFrame() override;
    void Reset() override;

    // Runner controls; their callbacks run in the next frame.
    /// `social pause true|false`. False when no pause callback is installed.
    bool RaisePause(bool paused);
    /// Start-up reports failure: the completion callback runs, IsInitialized stays false.
    void SetInitializationFails(bool fails) { initFails_ = fails; }
    /// The URL FetchAppLink hands back (empty by default, as headless runs have none).
    void SetAppLink(std::string url) { appLink_ = std::move(url); }

    int activations() const { return activations_; }
    bool paused() const { return paused_; }

private:
    EventJournal& journal_;
    std::function<double()> clock_;
    bool initFails_ = false;
    std::string appLink_;

    bool initialized_ = false;
    bool initializeCalled_ = false;
    bool paused_ = false;
    int activations_ = 0;
    std::function<void(bool)> onPause_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace krimble
