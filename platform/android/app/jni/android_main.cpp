// The game's start on a phone. SDL's activity loads libmain.so and calls this main (SDL renames
// it SDL_main) on its game thread, with the surface, input and life cycle already SDL's. The
// rest is the desktop app's: the same window class, frame loop, drawing and input.
//
//   assets:  one archive, assets.pak, among the APK's assets (app/build.gradle packs it), read
//            through SDL_RWops as the desktop's --assets-pack reads it; anything else (the
//            deployment's settings.json, the preference folder's files) through ApkFiles;
//   store:   progress.db in SDL's preference path, the app's private files folder
//            (/data/data/com.krimble.game/files/), which survives updates and is backed up;
//   data:    the same folder holds settings.json (copied from the APK when the deployment gave
//            one), remote_config.json and analytics.jsonl, as the desktop's data folder does;
//   SDKs:    the Java adapters installed in SdkBridges replace the stand-ins (sdk_bridges.h).

#include "apk_files.h"
#include "desktop_app.h"
#include "game_host.h"
#include "rwops_archive.h"
#include "sdk_bridges.h"
#include "platform/core/files.h"
#include "platform/core/engine.h"
#include "platform/pack/pack_files.h"
#include "platform/sdk/sdk_module.h"

#include <SDL.h>
#include <jni.h>

#include <cstdio>
#include <string>

using namespace krimble;

namespace {

/// SDL's preference path, made if missing; empty (with SDL's reason logged) when it cannot be.
std::string PreferenceFolder() {
    char* path = SDL_GetPrefPath("Krimble", "krimble");
    if (!path) {
        SDL_Log("krimble: no preference folder: %s", SDL_GetError());
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

/// The deployment's settings.json travels in the APK; the SDK module reads it from the data
/// folder. It is copied there at every start, so an update's new ad units replace the old ones.
void CopyDeploymentSettings(const std::string& dataFolder) {
    const FileRead packed = ReadFile("settings.json", 64 * 1024);
    if (!packed.ok()) return;  // a build without a deployment: the stand-in ad network
    const std::string target = dataFolder + "/settings.json";
    const std::string partial = target + ".partial";
    SDL_RWops* out = SDL_RWFromFile(partial.c_str(), "wb");
    if (!out) {
        SDL_Log("krimble: cannot write %s: %s", partial.c_str(), SDL_GetError());
        return;
    }
    const bool written = SDL_RWwrite(out, packed.bytes.data(), 1, packed.bytes.size()) == packed.bytes.size();
    if (SDL_RWclose(out) != 0 || !written || std::rename(partial.c_str(), target.c_str()) != 0) {
        SDL_Log("krimble: cannot write %s", target.c_str());
        std::remove(partial.c_str());
    }
}

/// The safe area's insets from the activity (KrimbleActivity.safeInsets), in pixels, which are
/// SDL's window points on Android; left as they are when the activity cannot be asked.
void SafeInsets(int& top, int& bottom) {
    JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return;
    static jclass activity = [env] {
        jclass local = env->FindClass("com/krimble/game/KrimbleActivity");
        if (!local) {
            env->ExceptionClear();
            return static_cast<jclass>(nullptr);
        }
        return static_cast<jclass>(env->NewGlobalRef(local));
    }();
    static jmethodID method = activity ? env->GetStaticMethodID(activity, "safeInsets", "()I") : nullptr;
    if (!method) {
        env->ExceptionClear();
        return;
    }
    const jint packed = env->CallStaticIntMethod(activity, method);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return;
    }
    top = (packed >> 16) & 0xFFFF;
    bottom = packed & 0xFFFF;
}

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
    RegisterAllComponents();
    SetFileSource(std::make_unique<ApkFiles>());

    DesktopOptions options;
    options.startCounter = static_cast<double>(SDL_GetPerformanceCounter());
    // The pack's path is the assets root: "assets.pak/scenes/office.json" is its entry
    // scenes/office.json. The APK's other files stay behind it, read by ApkFiles.
    const std::string pack = "assets.pak";
    std::string error;
    auto archive = OpenRwopsArchive(pack, error);
    auto packed = archive ? PackFiles::Open(std::move(archive), pack, std::make_unique<ApkFiles>(), error) : nullptr;
    if (!packed) {
        SDL_Log("krimble: the APK's assets cannot be read: %s", error.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Krimble", "The game's files are damaged; reinstall the app.", nullptr);
        return 1;
    }
    SetFileSource(std::move(packed));
    options.host.assetsPack = pack;
    const std::string folder = PreferenceFolder();
    if (folder.empty()) {
        // Without its folder the game still plays; progress then lasts until the app closes.
        options.host.storePath = ":memory:";
    } else {
        CopyDeploymentSettings(folder);
        options.host.storePath = folder + "/progress.db";
        options.host.dataFolder = folder;
    }
    // The window fills the screen whatever size is asked; the game scales from its reference.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        options.width = mode.w;
        options.height = mode.h;
    }
    // Smooth edges: a phone's GPU resolves 4x multisampling in its tiles.
    options.msaa = 4;
    options.onLaunch = [](Engine& engine) { InstallSdkBridges(engine.Module<SdkModule>()); };
    // A notch, a camera hole and the gesture bar, as the window reports them.
    options.safeAreaNow = SafeInsets;
    return DesktopApp(std::move(options)).Run();
}
