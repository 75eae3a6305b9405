// Showing the stand-in's full-screen ads: display, countdown, reward and close.

#include "platform/sdk/stand_in_ads.h"

#include <algorithm>

namespace krimble {

// The failure is raised from OnFrame and not inside the caller, so a handler never runs in the
// middle of Show. The lambda holds its own copy of the unit.
void StandInAds::QueueDisplayFailed(AdFormat format, const std::string& unit, AdError error) {
    Queue([this, format, unit, error] { Events(format).displayFailed.Raise(unit, error); });
}

void StandInAds::Show(AdFormat format, const std::string& unit) {
    if (state_ != State::RUNNING) return QueueDisplayFailed(format, unit, AdError::NOT_INITIALIZED);
    if (view_) return QueueDisplayFailed(format, unit, AdError::ALREADY_SHOWING);
    if (!IsReady(format, unit)) return QueueDisplayFailed(format, unit, AdError::NOT_READY);
    Control& c = control(format);
    // A granted load is used up here, before the forced failure below, so a display that fails
    // still costs the unit its load. The refusals above leave it in place. A unit that is ready
    // because forced is true keeps its flag.
    if (c.forced != true) UnitFor(format, unit).loaded = false;
    if (c.failDisplays != FailMode::OFF) {
        // NEXT disarms itself, so one Show fails and the following one can succeed; a mode that is
        // neither OFF nor NEXT goes on failing each Show that gets this far.
        if (c.failDisplays == FailMode::NEXT) c.failDisplays = FailMode::OFF;
        return QueueDisplayFailed(format, unit, c.failDisplayError);
    }
    view_ = View{format, unit};
    // In manual mode the view stays open but not displayed until ReportDisplayed, FailDisplay or
    // SetAuto(true) acts on it. Until then further Show calls fail with ALREADY_SHOWING.
    if (auto_) Display(*view_);
}

void StandInAds::Display(View& view) {
    view.displayed = true;
    view.displayedAt = Now();
    ++control(view.format).views;
    Queue([this, format = view.format, unit = view.unit] { Events(format).displayed.Raise(unit); });
}

// Precondition: a view is open, since view_ is dereferenced unchecked. The copy keeps format and
// unit usable after the reset. The reward is queued before hidden, so listeners learn of it first,
// and rewardPaid stops a second payment.
void StandInAds::EndView(bool payReward) {
    const View v = *view_;
    view_.reset();
    if (v.format == AdFormat::REWARDED && payReward && !v.rewardPaid)
        Queue([this, unit = v.unit, reward = config_.reward] { rewarded.rewardReceived.Raise(unit, reward); });
    Queue([this, format = v.format, unit = v.unit] { Events(format).hidden.Raise(unit); });
}

void StandInAds::AdvanceView(double now) {
    if (!auto_ || !view_ || !view_->displayed) return;
    // With displayedAt 10 and viewSeconds 5 the view is over from 15 on; the slack lets a frame
    // that lands a rounding error short of 15 count.
    if (now + kClockSlack < view_->displayedAt + config_.viewSeconds) return;
    if (config_.playerCloses) {
        // With playerCloses the view outlives its time and this branch is reached every frame, so
        // rewardPaid is set at once to queue the reward a single time.
        if (view_->format == AdFormat::REWARDED && !view_->rewardPaid) {
            view_->rewardPaid = true;
            Queue([this, unit = view_->unit, reward = config_.reward] { rewarded.rewardReceived.Raise(unit, reward); });
        }
        return;
    }
    EndView(true);
}

bool StandInAds::ReportDisplayed(AdFormat format) {
    if (!view_ || view_->format != format || view_->displayed) return false;
    Display(*view_);
    return true;
}

// True means a view waiting to be displayed was failed now. Otherwise the failure is armed for the
// next Show of this format that reaches it, and the result is false.
bool StandInAds::FailDisplay(AdFormat format, AdError error) {
    if (view_ && view_->format == format && !view_->displayed) {
        const std::string unit = view_->unit;
        view_.reset();
        QueueDisplayFailed(format, unit, error);
        return true;
    }
    FailDisplays(format, FailMode::NEXT, error);
    return false;
}

void StandInAds::FailDisplays(AdFormat format, FailMode mode, AdError error) {
    Control& c = control(format);
    c.failDisplays = mode;
    c.failDisplayError = error;
}

bool StandInAds::Hide(AdFormat format, bool earned) {
    if (!view_ || view_->format != format || !view_->displayed) return false;
    EndView(earned);
    return true;
}

bool StandInAds::Click(AdFormat format) {
    if (!view_ || view_->format != format || !view_->displayed) return false;
    Queue([this, format, unit = view_->unit] { Events(format).clicked.Raise(unit); });
    return true;
}

AdOverlayState StandInAds::overlay() const {
    AdOverlayState s;
    if (!view_) return s;
    s.visible = true;
    s.format = view_->format;
    s.displayed = view_->displayed;
    s.rewardEarned = view_->rewardPaid;
    if (!view_->displayed) {
        s.secondsLeft = static_cast<float>(config_.viewSeconds);
        return s;
    }
    const double shown = Now() - view_->displayedAt;
    // Clamped because a view may stay open past its time: viewSeconds 5 and 7 seconds shown give
    // 0, not -2.
    s.secondsLeft = static_cast<float>(std::max(0.0, config_.viewSeconds - shown));
    s.canClose = shown + kClockSlack >= config_.closeDelay;
    return s;
}

bool StandInAds::Close() {
    if (!view_ || !view_->displayed) return false;
    const double shown = Now() - view_->displayedAt;
    if (shown + kClockSlack < config_.closeDelay) return false;
    // With closeDelay 2 and viewSeconds 5, closing at 1 second is refused, at 3 it ends the view
    // without a reward, and at 5 it also pays a rewarded view not yet paid.
    EndView(shown + kClockSlack >= config_.viewSeconds);
    return true;
}

}  // namespace krimble
