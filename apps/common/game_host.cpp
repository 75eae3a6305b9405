#include "game_host.h"

#include "game/game_components.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/assets.h"
#include "platform/scene/scene_file.h"
#include "platform/sdk/sdk_module.h"
#include "platform/physics/physics_components.h"
#include "platform/render/render_components.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_components.h"

#include <filesystem>

namespace krimble {

namespace {

constexpr int kMaxScreenSide = 16384;

// Two whole numbers in [lowest, kMaxScreenSide] around one separator, nothing else.
bool ParsePair(const std::string& text, char separator, int lowest, int& a, int& b) {
    const auto at = text.find(separator);
    if (at == std::string::npos) return false;
    const auto whole = [lowest](const std::string& part, int& out) {
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(part);
        return out >= lowest && out <= kMaxScreenSide;
    };
    return whole(text.substr(0, at), a) && whole(text.substr(at + 1), b);
}

}  // namespace

bool ParseScreenSize(const std::string& text, int& width, int& height, std::string& error) {
    if (ParsePair(text, 'x', 1, width, height)) return true;
    error = "wants WIDTHxHEIGHT (1 to " + std::to_string(kMaxScreenSide) + " each), got '" + text + "'";
    return false;
}

bool ParseSafeArea(const std::string& text, int& top, int& bottom, std::string& error) {
    if (ParsePair(text, ',', 0, top, bottom)) return true;
    error = "wants TOP,BOTTOM (0 to " + std::to_string(kMaxScreenSide) + " each), got '" + text + "'";
    return false;
}

void RegisterAllComponents() {
    RegisterRenderComponents();
    RegisterTweenComponents();
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterGameComponents();
}

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
    // Textures and materials are looked up under the same root as the scene, so that the apps
    // run from any working folder, build folder or install prefix.
    Assets::SetRoot(options_.assetsPack.empty() ? ResolveAssetsRoot(options_.assetsDir, options_.scenePath)
                                                : options_.assetsPack);
    if (options_.scenePath.empty()) options_.scenePath = DefaultScenePath();
    KeyValueStore::OpenDefault(StorePath());
    sceneName_ = std::filesystem::path(options_.scenePath).stem().string();
}

GameHost::~GameHost() { engine_.reset(); }

bool GameHost::Prepare(std::vector<std::string>& problems) {
    problems = CheckSceneFile(options_.scenePath);
    prepared_ = problems.empty();
    return prepared_;
}

void GameHost::Launch() {
    Random::InitState(options_.seed);
    engine_ = std::make_unique<Engine>();
    RegisterSceneFile(*engine_, sceneName_, options_.scenePath);
    // Every scene load is a case boundary: make it safe on disk and restorable (on the store's
    // worker, so that the new scene's first frame does not wait for the syncs).
    engine_->OnSceneLoaded([] { KeyValueStore::Default().OnSceneLoad(); });
    // The deployment's ad settings must be in place before the ad service starts in Awake.
    SdkModule& sdk = engine_->Module<SdkModule>();
    if (!options_.dataFolder.empty()) sdk.UseDataFolder(options_.dataFolder);
    if (options_.adAccount == AdAccount::NONE) {
        sdk.SetAdSettings(AdSettings());
    } else if (options_.adAccount == AdAccount::TEST_UNLESS_DEPLOYED && !sdk.adSettings().sdkKey.set()) {
        sdk.SetAdSettings(AdSettings::TestAccount());
        Log::Info("ads: no deployment key; the stand-in network plays test ads");
    }
    for (auto& cb : onLaunch_) cb(*engine_);
    engine_->LoadSceneNow(sceneName_);
}

void GameHost::Relaunch() {
    Random::InitState(options_.seed);
    for (auto& cb : onLaunch_) cb(*engine_);
    engine_->Relaunch();
}

bool GameHost::ReopenStore() {
    KeyValueStore::OpenDefault(StorePath());
    return !KeyValueStore::Default().InUseElsewhere();
}

std::string GameHost::StorePath() const {
    return options_.storePath.empty() ? KeyValueStore::DefaultPath() : options_.storePath;
}

std::string GameHost::DefaultScenePath() { return AssetsRoot() + "/scenes/office.json"; }

}  // namespace krimble
