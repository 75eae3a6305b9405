/*
 * Shows one line at a time: Show stores the text and a real-time deadline, and Update polls that
 * deadline, then clears the text and hides the panel.
 */
#include "effects/notice.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/manager_slot.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace krimble {

void Notice::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    r.Field("panel", panel);
    r.Field("seconds", seconds);
}

void Notice::Awake() {
    PublishSlot(instance, *this);
    // A panel left active in the scene is hidden until a line is shown.
    if (panel) panel->SetActive(false);
}

void Notice::OnDestroy() { ClearSlot(instance, *this); }

void Notice::Update() {
    if (shown_.empty() || Time::realtimeSinceStartup() < until_) return;
    shown_.clear();
    if (panel) panel->SetActive(false);
}

void Notice::Show(std::string_view line) {
    Log::Info("notice: {}", line);
    Notice* n = instance;
    if (!n) return;
    n->shown_ = std::string(line);
    // Shown at 10 s with 2.5 seconds, the line goes in the first Update at or after 12.5 s.
    n->until_ = Time::realtimeSinceStartup() + n->seconds;
    // Text and deadline are already set, so shown() works without a panel too.
    if (!n->panel) return;
    n->panel->SetActive(true);
    if (Text* label = n->panel->GetComponentInChildren<Text>(true)) label->text = n->shown_;
}

}  // namespace krimble
