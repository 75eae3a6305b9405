/*
 * Forwards the game's ad, analytics and social calls to static Java methods, and brings the SDKs'
 * answers back as closures. Outgoing calls look their method up by name and signature, and a
 * missing method or a Java exception ends in a warning and a neutral result. Incoming calls enter
 * through the extern "C" functions at the end, which copy their arguments and post a closure to
 * one process-wide queue under a mutex. The ad and social bridges each drain their own list in
 * OnFrame, and only there do their flags change in answer to a report. InstallSdkBridges must run
 * first: it empties that queue and hands the bridges to the SDK module.
 */
#include "sdk_bridges.h"

#include "platform/core/log.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_settings.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/sdk_module.h"
#include "platform/sdk/social_network.h"

#include <SDL.h>
#include <jni.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace krimble {
namespace {

constexpr const char* kBridges = "com/krimble/game/sdk/SdkBridges";

// Java side ------------------------------------------------------------------------------------

JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

/// SdkBridges, looked up once on the game's thread (whose class loader is the app's).
jclass Bridges() {
    // The result is kept for the whole process, a failed lookup included. A global reference is
    // needed because a local one is valid only until the native call that made it returns.
    static jclass cls = [] {
        JNIEnv* env = Env();
        jclass local = env->FindClass(kBridges);
        jclass global = local ? static_cast<jclass>(env->NewGlobalRef(local)) : nullptr;
        if (local) env->DeleteLocalRef(local);
        return global;
    }();
    return cls;
}

/// A Java exception becomes one warning; the game goes on as if the SDK had said nothing.
bool Failed(JNIEnv* env, const char* method) {
    // JNI allows hardly any calls while an exception is pending, so it is cleared here before the
    // game goes on; ExceptionDescribe comes first because it needs the exception still pending.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    Log::Warning("SDK bridge: {} threw", method);
    return true;
}

/// A local Java string that is released when it goes out of scope.
class JString {
public:
    JString(JNIEnv* env, const std::string& text) : env_(env), s_(env->NewStringUTF(text.c_str())) {}
    ~JString() {
        if (s_) env_->DeleteLocalRef(s_);
    }
    // A copy would release the same local reference twice.
    JString(const JString&) = delete;
    JString& operator=(const JString&) = delete;
    // The JNI calls take C variadic arguments, where no conversion to jstring would happen by
    // itself; callers therefore cast to jstring explicitly.
    operator jstring() const { return s_; }

private:
    JNIEnv* env_;
    jstring s_;
};

// Copies the text, so the result outlives the Java string; a null string, or one whose characters
// cannot be had, gives an empty result.
std::string FromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// A failed lookup leaves a NoSuchMethodError pending, which Failed logs and clears. Callers get
// null and must skip the call.
jmethodID Method(JNIEnv* env, const char* name, const char* signature) {
    jclass cls = Bridges();
    if (!cls) return nullptr;
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (!id) Failed(env, name);
    return id;
}

// The arguments go to Java unchecked: their types and order must match `signature` exactly, as
// with "(ILjava/lang/String;)V" for a jint followed by a jstring.
template <class... Args>
void CallVoid(const char* name, const char* signature, Args... args) {
    JNIEnv* env = Env();
    if (jmethodID id = Method(env, name, signature)) {
        env->CallStaticVoidMethod(Bridges(), id, args...);
        Failed(env, name);
    }
}

template <class... Args>
bool CallBool(const char* name, const char* signature, Args... args) {
    JNIEnv* env = Env();
    jmethodID id = Method(env, name, signature);
    if (!id) return false;
    const jboolean result = env->CallStaticBooleanMethod(Bridges(), id, args...);
    // Failed runs first, so an exception is cleared whatever the result holds; a result returned
    // alongside an exception has no meaning and counts as false.
    return !Failed(env, name) && result == JNI_TRUE;
}

// These two functions are the format's whole agreement with Java: 1 is rewarded and 0
// interstitial. On the way back, a code other than 1 is read as interstitial.
jint FormatCode(AdFormat format) { return format == AdFormat::REWARDED ? 1 : 0; }
AdFormat FormatOf(jint code) { return code == 1 ? AdFormat::REWARDED : AdFormat::INTERSTITIAL; }

jint Argb(const Color& c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return static_cast<jint>(channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b));
}

// Reports from Java, queued until the game's next frame -----------------------------------------

class AndroidAds;
class AndroidSocial;

// The closures take the bridge as an argument instead of capturing it, so a report can be posted
// without knowing which bridge object will run it, or whether one exists yet.
struct Reports {
    std::mutex lock;
    std::vector<std::function<void(AndroidAds&)>> ads;
    std::vector<std::function<void(AndroidSocial&)>> social;
};

Reports& Queue() {
    // Being a function's static, it is built on first use, and C++ makes that safe when two
    // threads arrive together.
    static Reports r;
    return r;
}

// Swaps the whole list out under the lock and lets the caller run it unlocked. A report run under
// the lock would deadlock if it led to another post on the same thread, and would hold up the
// SDK's threads meanwhile. Reports posted during the run wait for the next Take.
template <class T>
std::vector<T> Take(std::vector<T>& list) {
    std::lock_guard<std::mutex> hold(Queue().lock);
    return std::exchange(list, {});
}

void PostAds(std::function<void(AndroidAds&)> report) {
    std::lock_guard<std::mutex> hold(Queue().lock);
    Queue().ads.push_back(std::move(report));
}

void PostSocial(std::function<void(AndroidSocial&)> report) {
    std::lock_guard<std::mutex> hold(Queue().lock);
    Queue().social.push_back(std::move(report));
}

// The bridges ----------------------------------------------------------------------------------

class AndroidAds final : public AdNetwork {
public:
    void SetSdkKey(std::string key) override { key_ = std::move(key); }
    void Initialize() override {
        // `started_` means Java was asked, `initialized_` that it has answered. A refused key
        // leaves `started_` false, so Initialize can be called again after SetSdkKey.
        if (started_) return;
        if (!IsWellFormedSdkKey(key_)) {
            Log::Warning("ad SDK: no usable key; ads stay off");
            return;
        }
        started_ = true;
        JNIEnv* env = Env();
        // The temporary JString lives until the end of the full statement, so its reference is
        // still valid during the Java call. Stored in a jstring variable first, it would already
        // be released; the other one-line calls rely on the same rule.
        CallVoid("adInitialize", "(Ljava/lang/String;)V", static_cast<jstring>(JString(env, key_)));
    }
    bool IsInitialized() const override { return initialized_; }
    // The fallback is returned before initialization, when the method is missing, when it throws
    // and when Java returns null. An empty Java string is an answer and is returned as it is.
    std::string GetRemoteString(std::string_view name, std::string_view fallback) override {
        if (!initialized_) return std::string(fallback);
        JNIEnv* env = Env();
        jmethodID id = Method(env, "adRemoteString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        if (!id) return std::string(fallback);
        const JString n(env, std::string(name)), f(env, std::string(fallback));
        auto value = static_cast<jstring>(env->CallStaticObjectMethod(Bridges(), id, static_cast<jstring>(n),
                                                                      static_cast<jstring>(f)));
        if (Failed(env, "adRemoteString")) return std::string(fallback);
        std::string out = value ? FromJava(env, value) : std::string(fallback);
        // Released by hand because the game's main loop runs inside one long native call, so local
        // references would otherwise pile up until it returns.
        if (value) env->DeleteLocalRef(value);
        return out;
    }
    // Nothing is returned here: the outcome comes back through adLoaded or adLoadFailed, carrying
    // the same format code and unit name.
    void Load(AdFormat format, const std::string& unit) override {
        JNIEnv* env = Env();
        CallVoid("adLoad", "(ILjava/lang/String;)V", FormatCode(format), static_cast<jstring>(JString(env, unit)));
    }
    bool IsReady(AdFormat format, const std::string& unit) const override {
        JNIEnv* env = Env();
        return CallBool("adIsReady", "(ILjava/lang/String;)Z", FormatCode(format), static_cast<jstring>(JString(env, unit)));
    }
    void Show(AdFormat format, const std::string& unit) override {
        JNIEnv* env = Env();
        CallVoid("adShow", "(ILjava/lang/String;)V", FormatCode(format), static_cast<jstring>(JString(env, unit)));
    }
    void CreateBanner(const std::string& unit, BannerPosition position) override {
        JNIEnv* env = Env();
        // Position travels as the enum's number, so reordering BannerPosition changes what Java
        // receives.
        CallVoid("adCreateBanner", "(Ljava/lang/String;I)V", static_cast<jstring>(JString(env, unit)),
                 static_cast<jint>(position));
    }
    void SetBannerBackgroundColor(const std::string& unit, Color color) override {
        JNIEnv* env = Env();
        CallVoid("adSetBannerBackgroundColor", "(Ljava/lang/String;I)V", static_cast<jstring>(JString(env, unit)),
                 Argb(color));
    }
    void ShowBanner(const std::string& unit) override {
        JNIEnv* env = Env();
        CallVoid("adShowBanner", "(Ljava/lang/String;)V", static_cast<jstring>(JString(env, unit)));
    }
    void HideBanner(const std::string& unit) override {
        JNIEnv* env = Env();
        CallVoid("adHideBanner", "(Ljava/lang/String;)V", static_cast<jstring>(JString(env, unit)));
    }
    void ShowMediationDebugger() override { CallVoid("adShowMediationDebugger", "()V"); }
    void OnFrame() override {
        for (auto& report : Take(Queue().ads)) report(*this);
    }
    void Reset() override {
        // A relaunch: the vendor's SDK keeps running in the process; the game starts over.
        key_.clear();
        // With both flags down, the next launch must set the key again, and its Initialize then
        // calls Java once more.
        started_ = false;
        initialized_ = false;
        ClearSubscribers();
    }
    void MarkInitialized() {
        // Set before the event is raised, so that a subscriber already sees IsInitialized as true
        // and can ask for remote strings.
        initialized_ = true;
        initialized.Raise();
    }

private:
    std::string key_;
    bool started_ = false;
    bool initialized_ = false;
};

class AndroidAnalytics final : public GameAnalytics {
public:
    void Initialize() override {
        CallVoid("analyticsInitialize", "()V");
        // Unlike the other two bridges, this one waits for no report: it counts as initialized as
        // soon as the call has been made.
        initialized_ = true;
    }
    bool IsInitialized() const override { return initialized_; }
    void SendProgression(ProgressionStatus status, std::string_view first, std::string_view second) override {
        JNIEnv* env = Env();
        const JString a(env, std::string(first)), b(env, std::string(second));
        // The status goes over as the enum's number, so its values are part of the agreement with
        // the Java side.
        CallVoid("analyticsProgression", "(ILjava/lang/String;Ljava/lang/String;)V", static_cast<jint>(status),
                 static_cast<jstring>(a), static_cast<jstring>(b));
    }
    void Reset() override { initialized_ = false; }

private:
    bool initialized_ = false;
};

class AndroidSocial final : public SocialNetwork {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onPause) override {
        // A repeated call is ignored together with its callbacks; the first pair stays until
        // Reset.
        if (started_) return;
        started_ = true;
        onInitialized_ = std::move(onInitialized);
        onPause_ = std::move(onPause);
        CallVoid("socialInitialize", "()V");
    }
    void ActivateApp() override { CallVoid("socialActivateApp", "()V"); }
    void FetchAppLink(std::function<void(const std::string&)> onLink) override {
        linkWaiters_.push_back(std::move(onLink));
        // Only the first waiter sends a request. Those that join before the answer share it, and
        // Link gives them all the same address.
        if (linkWaiters_.size() == 1) CallVoid("socialFetchAppLink", "()V");
    }
    void LogAppEvent(std::string_view name, std::optional<float> value, const AppEventParameters& parameters) override {
        // Becomes an array of [key, value] pairs, which keeps the parameters' order where a JSON
        // object would sort by key. Starting from an explicit array makes an event without
        // parameters "[]" and not "null".
        nlohmann::json pairs = nlohmann::json::array();
        for (const auto& [key, v] : parameters)
            std::visit([&pairs, &key](const auto& x) { pairs.push_back({key, x}); }, v);
        JNIEnv* env = Env();
        const JString n(env, std::string(name)), p(env, pairs.dump());
        // The boolean tells Java whether a value was given, so that a real 0 differs from none,
        // which is also sent as 0.
        CallVoid("socialLogEvent", "(Ljava/lang/String;ZFLjava/lang/String;)V", static_cast<jstring>(n),
                 static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE), static_cast<jfloat>(value.value_or(0.f)),
                 static_cast<jstring>(p));
    }
    void OnFrame() override {
        for (auto& report : Take(Queue().social)) report(*this);
    }
    void Reset() override {
        started_ = false;
        initialized_ = false;
        onInitialized_ = {};
        onPause_ = {};
        linkWaiters_.clear();
    }
    // The callback runs after a failed start too; the caller tells the two apart through
    // IsInitialized.
    void Started(bool ok) {
        initialized_ = ok;
        if (onInitialized_) onInitialized_();
    }
    void Paused(bool paused) {
        if (onPause_) onPause_(paused);
    }
    void Link(const std::string& url) {
        // The list is emptied before the waiters run, so one that calls FetchAppLink again becomes
        // the first of a new list and sends a new request.
        for (auto& waiter : std::exchange(linkWaiters_, {})) waiter(url);
    }

private:
    bool started_ = false;
    bool initialized_ = false;
    std::function<void()> onInitialized_;
    std::function<void(bool)> onPause_;
    std::vector<std::function<void(const std::string&)>> linkWaiters_;
};

// A missing method or an exception counts as "no adapter", through CallBool's false.
bool Has(const char* method) { return CallBool(method, "()Z"); }

AdUnitEvents& UnitEvents(AndroidAds& ads, jint format) { return ads.Events(FormatOf(format)); }

}  // namespace

void InstallSdkBridges(SdkModule& sdk) {
    if (!Bridges()) {
        Log::Warning("SDK bridge: {} not found; the stand-ins stay", kBridges);
        return;
    }
    // Reports of a previous launch are for SDK objects that are gone.
    Take(Queue().ads);
    // This must come before the new bridges are installed, because the queue outlives them and
    // their first OnFrame would run whatever is left in it.
    Take(Queue().social);
    if (Has("hasAds")) sdk.SetAds(std::make_unique<AndroidAds>());
    if (Has("hasAnalytics")) sdk.SetAnalytics(std::make_unique<AndroidAnalytics>());
    if (Has("hasSocial")) sdk.SetSocial(std::make_unique<AndroidSocial>());
}

}  // namespace krimble

// The native methods of com.krimble.game.sdk.SdkEvents ------------------------------------------

using krimble::AdError;
using krimble::AdReward;
using krimble::AndroidAds;
using krimble::AndroidSocial;

namespace {

std::string Text(JNIEnv* env, jstring s) { return krimble::FromJava(env, s); }

}  // namespace

extern "C" {

// The JVM finds these functions by name, built from the Java package, class and method, so
// renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adInitialized(JNIEnv*, jclass) {
    krimble::PostAds([](AndroidAds& ads) { ads.MarkInitialized(); });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adLoaded(JNIEnv* env, jclass, jint format, jstring unit) {
    // The text is copied while the closure is being built, on the calling thread: `env` belongs to
    // that thread and `unit` is valid only during this call, so neither may be captured.
    krimble::PostAds([format, u = Text(env, unit)](AndroidAds& ads) { krimble::UnitEvents(ads, format).loaded.Raise(u); });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adLoadFailed(JNIEnv* env, jclass, jint format, jstring unit,
                                                                          jint error) {
    krimble::PostAds([format, error, u = Text(env, unit)](AndroidAds& ads) {
        // Java's error number is cast straight to AdError, so the codes sent must equal the enum's
        // values.
        krimble::UnitEvents(ads, format).loadFailed.Raise(u, static_cast<AdError>(error));
    });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adDisplayed(JNIEnv* env, jclass, jint format, jstring unit) {
    krimble::PostAds([format, u = Text(env, unit)](AndroidAds& ads) { krimble::UnitEvents(ads, format).displayed.Raise(u); });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adDisplayFailed(JNIEnv* env, jclass, jint format,
                                                                             jstring unit, jint error) {
    krimble::PostAds([format, error, u = Text(env, unit)](AndroidAds& ads) {
        krimble::UnitEvents(ads, format).displayFailed.Raise(u, static_cast<AdError>(error));
    });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adClicked(JNIEnv* env, jclass, jint format, jstring unit) {
    krimble::PostAds([format, u = Text(env, unit)](AndroidAds& ads) { krimble::UnitEvents(ads, format).clicked.Raise(u); });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adHidden(JNIEnv* env, jclass, jint format, jstring unit) {
    krimble::PostAds([format, u = Text(env, unit)](AndroidAds& ads) { krimble::UnitEvents(ads, format).hidden.Raise(u); });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_adRewardReceived(JNIEnv* env, jclass, jint format,
                                                                              jstring unit, jstring label, jint amount) {
    // The reward is built here for the same reason as the unit's text: its label is a Java string
    // that will be gone by the time the report runs.
    krimble::PostAds([format, u = Text(env, unit), reward = AdReward{Text(env, label), amount}](AndroidAds& ads) {
        krimble::UnitEvents(ads, format).rewardReceived.Raise(u, reward);
    });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_socialInitialized(JNIEnv*, jclass, jboolean ok) {
    krimble::PostSocial([ok](AndroidSocial& social) { social.Started(ok == JNI_TRUE); });
}

JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_socialPaused(JNIEnv*, jclass, jboolean paused) {
    krimble::PostSocial([paused](AndroidSocial& social) { social.Paused(paused == JNI_TRUE); });
}

// A null address becomes an empty string, so the waiters are still called when there is no link.
JNIEXPORT void JNICALL Java_com_krimble_game_sdk_SdkEvents_socialAppLink(JNIEnv* env, jclass, jstring url) {
    krimble::PostSocial([u = Text(env, url)](AndroidSocial& social) { social.Link(u); });
}

}  // extern "C"
