#pragma once
// Starts the game the way both apps do: the progress store, the scene file checked then
// registered, the seed, and relaunches that keep the store.

#include "platform/core/engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace krimble {

/// "WIDTHxHEIGHT" (--size, --screen): whole numbers from 1 to 16384; false with `error` set.
bool ParseScreenSize(const std::string& text, int& width, int& height, std::string& error);
/// "TOP,BOTTOM" (--safe-area): whole numbers from 0 to 16384; false with `error` set.
bool ParseSafeArea(const std::string& text, int& top, int& bottom, std::string& error);

/// Registers the components of every module the game is built of. Each app calls it once at the
/// start of main, before any scene is checked or loaded.
void RegisterAllComponents();

/// Which ad account the game starts with.
enum class AdAccount {
    DEPLOYMENT,  ///< the deployment's settings (settings.json, the environment); none: ads off
    TEST_UNLESS_DEPLOYED,  ///< as DEPLOYMENT, with the built-in test account where no key is set
    NONE,  ///< ads off, whatever the deployment says
};

struct HostOptions {
    std::string scenePath;  // empty: the default scene
    std::string assetsDir;  // empty: chosen by ResolveAssetsRoot (platform/core/files.h)
    /// Non-empty: the assets come from this packed archive, whose path is then the assets root
    /// (the app has made it the file source: UseAssetsPack, platform/pack/pack_files.h).
    std::string assetsPack;
    std::string storePath;  // empty: the user's data folder; ":memory:" for tests
    std::uint64_t seed = 1;
    /// Where settings.json, remote_config.json and analytics.jsonl live; empty keeps the SDKs in
    /// memory (scripts and tests).
    std::string dataFolder;
    AdAccount adAccount = AdAccount::DEPLOYMENT;
};

class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();

    /// Opens the store (done at construction) and checks the scene; false with the problem
    /// lines when the scene does not load.
    bool Prepare(std::vector<std::string>& problems);
    /// Builds the engine and loads the scene (Prepare must have succeeded).
    void Launch();
    /// A new process state on the same store.
    void Relaunch();
    /// Opens the store again (done at construction), e.g. once another process of the game has
    /// let it go; false while another process still uses it.
    bool ReopenStore();
    /// The store path the host opens: the option, else the user's data folder.
    std::string StorePath() const;
    Engine* engine() { return engine_.get(); }
    /// Runs after the engine is made and after every relaunch, before the scene loads (e.g. to
    /// attach a replay recorder).
    void OnLaunch(std::function<void(Engine&)> callback) { onLaunch_.push_back(std::move(callback)); }
    const HostOptions& options() const { return options_; }
    const std::string& sceneName() const { return sceneName_; }

    /// The office scene under the process's assets root.
    static std::string DefaultScenePath();

private:
    HostOptions options_;
    std::unique_ptr<Engine> engine_;
    std::string sceneName_;
    std::vector<std::function<void(Engine&)>> onLaunch_;
    bool prepared_ = false;
};

}  // namespace krimble
