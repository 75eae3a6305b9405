#include "platform/sdk/sdk_module.h"
#include "platform/sdk/stand_in_ads.h"
#include "platform/sdk/stand_in_social.h"
#include "runner_hooks.h"

namespace krimble {
namespace {

// Having no value marks a word that is neither, so a misspelling leads to the usage text instead
// of passing for false. Case matters.
std::optional<bool> ParseBool(const std::string& s) {
    if (s == "true" || s == "on" || s == "1") return true;
    if (s == "false" || s == "off" || s == "0") return false;
    return std::nullopt;
}

}  // namespace

std::string RunAdsCommand(const std::vector<std::string>& a) {
    static const char* usage =
        "usage: ads auto on|off | ads ready FORMAT true|false | ads display FORMAT | ads fail-display FORMAT [every|off] | "
        "ads hide FORMAT | ads click FORMAT | ads fail-load FORMAT [every|off] | ads account test|none";
    StandInAds* ads = SdkModule::Get().standInAds();
    if (!ads) return "the ad network is not the stand-in";
    if (a.empty()) return usage;
    if (a[0] == "auto") {
        const auto on = a.size() == 2 ? ParseBool(a[1]) : std::nullopt;
        if (!on) return usage;
        ads->SetAuto(*on);
        return {};
    }
    // The ad service reads the account as the game starts: follow with `relaunch`.
    if (a[0] == "account") {
        if (a.size() != 2 || (a[1] != "test" && a[1] != "none")) return usage;
        SdkModule::Get().SetAdSettings(a[1] == "test" ? AdSettings::TestAccount() : AdSettings());
        return {};
    }
    // From here on the second word is an ad format. `auto` and `account` had to be handled
    // earlier, as theirs is not.
    if (a.size() < 2) return usage;
    const auto format = ParseAdFormat(a[1]);
    if (!format) return "unknown ad format '" + a[1] + "' (interstitial or rewarded)";
    if (a[0] == "ready") {
        const auto on = a.size() == 3 ? ParseBool(a[2]) : std::nullopt;
        if (!on) return usage;
        ads->ForceReady(*format, *on);
        return {};
    }
    if (a[0] == "fail-load" || a[0] == "fail-display") {
        // Without a third word only a single failure is asked for.
        FailMode mode = FailMode::NEXT;
        if (a.size() == 3) {
            if (a[2] == "every") mode = FailMode::EVERY;
            else if (a[2] == "off") mode = FailMode::OFF;
            else return usage;
        } else if (a.size() > 3) {
            return usage;
        }
        if (a[0] == "fail-load") ads->FailLoads(*format, mode);
        // A single failure takes the view waiting for its report, if one waits.
        else if (mode == FailMode::NEXT) ads->FailDisplay(*format);
        else ads->FailDisplays(*format, mode);
        return {};
    }
    // The forms with a third word have returned by now, so an extra word is an error.
    if (a.size() > 2) return usage;
    if (a[0] == "display") return ads->ReportDisplayed(*format) ? "" : "no " + a[1] + " ad is being shown";
    if (a[0] == "hide") return ads->Hide(*format) ? "" : "no " + a[1] + " ad is on screen";
    if (a[0] == "click") return ads->Click(*format) ? "" : "no " + a[1] + " ad is on screen";
    return usage;
}

std::string RunSocialCommand(const std::vector<std::string>& a) {
    StandInSocial* social = SdkModule::Get().standInSocial();
    if (!social) return "the social network is not the stand-in";
    // The count is tested first, so a[0] is not read from an empty list. Any wrong shape ends up
    // as no value and gives the usage text.
    const auto on = a.size() == 2 && a[0] == "pause" ? ParseBool(a[1]) : std::nullopt;
    if (!on) return "usage: social pause true|false";
    return social->RaisePause(*on) ? "" : "the social network has no pause callback yet";
}

}  // namespace krimble
