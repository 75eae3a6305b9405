#pragma once
// A short line over the game that goes away by itself ("No video available right now, try again
// soon"): feedback for a control that cannot do what it offers at this moment. It counts real
// time, so it goes away in a pause too.

#include "platform/core/component.h"

#include <string>
#include <string_view>

namespace krimble {

class GameObject;
class Text;

/// One per scene; published in `instance`.
class Notice : public Component {
    KRIMBLE_COMPONENT(Notice)
public:
    static inline Notice* instance = nullptr;
    /// Shown while a line is up; its label (a Text among its descendants) holds the line.
    GameObject* panel = nullptr;
    /// Seconds of real time a line stays up.
    float seconds = 2.5f;

    void Describe(Reflect& r) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Shows `line` (one info line in the log too, so that headless runs see it); a second line
    /// replaces the first and starts its time again. Without a notice in the scene only the log
    /// line is written.
    static void Show(std::string_view line);
    /// The line up now, or empty.
    const std::string& shown() const { return shown_; }

private:
    std::string shown_;
    float until_ = 0.f;
};

/// What a rewarded control says when no video can be watched now.
inline constexpr const char* kNoVideoNotice = "No video available right now, try again soon";

}  // namespace krimble
