/*
 * Queues the initialisation, app link and pause callbacks and runs them in order at the next
 * OnFrame, while app events go to the journal at once.
 */
#include "platform/sdk/stand_in_social.h"

namespace krimble {

StandInSocial::StandInSocial(EventJournal& journal, std::function<double()> clock)
    : journal_(journal), clock_(std::move(clock)) {}

void StandInSocial::Initialize(std::function<void()> onInitialized, std::function<void(bool paused)> onPause) {
    // Until Reset, later calls are ignored together with their callbacks.
    if (initializeCalled_) return;
    initializeCalled_ = true;
    onPause_ = std::move(onPause);
    pending_.push_back([this, done = std::move(onInitialized)] {
        // initFails_ is read when the callback runs, not when it is queued; done is called on
        // failure too.
        initialized_ = !initFails_;
        if (done) done();
    });
}

void StandInSocial::FetchAppLink(std::function<void(const std::string& url)> onLink) {
    if (!onLink) return;
    pending_.push_back([this, onLink = std::move(onLink)] { onLink(appLink_); });
}

void StandInSocial::LogAppEvent(std::string_view name, std::optional<float> value,
                                const AppEventParameters& parameters) {
    RecordedEvent e;
    e.kind = "app";
    e.names.emplace_back(name);
    e.value = value;
    e.parameters = parameters;
    e.time = clock_ ? clock_() : 0.0;
    journal_.Append(std::move(e));
}

bool StandInSocial::RaisePause(bool paused) {
    if (!onPause_) return false;
    pending_.push_back([this, paused] {
        paused_ = paused;
        // Checked again because a callback earlier in the same frame may have called Reset.
        if (onPause_) onPause_(paused);
    });
    return true;
}

void StandInSocial::OnFrame() {
    std::vector<std::function<void()>> due;
    // Callbacks queued by these handlers wait for the next frame and cannot disturb the loop.
    due.swap(pending_);
    for (auto& run : due) run();
}

void StandInSocial::Reset() {
    initialized_ = false;
    initializeCalled_ = false;
    paused_ = false;
    activations_ = 0;
    onPause_ = nullptr;
    pending_.clear();
}

}  // namespace krimble
