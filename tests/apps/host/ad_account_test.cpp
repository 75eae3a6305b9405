// Which ad account the game starts with: the deployment's, the built-in test account where the
// deployment has no key (the desktop game), or none at all (--no-ads).

#include "game_host.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_module.h"
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace krimble::test {
namespace {

// Contains only letters, digits and hyphens, so WriteKey can paste it into JSON without escaping.
constexpr const char* kDeployedKey =
    "deployed-key-0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ-01234567";  // 86 characters, as a key is

class AdAccountTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllComponents(); }
    void SetUp() override {
        Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's settings
        // folder.
        folder = std::filesystem::temp_directory_path() / ("krimble-ads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The host goes first, while the store and the folder it was started with still exist.
        host.reset();
        KeyValueStore::SetDefault(KeyValueStore());
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Start reads the folder.
    void WriteKey() {
        std::ofstream(folder / "settings.json") << R"({"ad_sdk_key": ")" << kDeployedKey
                                                << R"(", "ad_rewarded_unit": "00000000000000ff"})";
    }
    // Boots a whole host and returns the settings its SDK module ended up with. The reference
    // points into the running engine, so it is valid only until host is reset. Prepare is checked
    // with EXPECT because gtest's ASSERT macros need a function returning void.
    const AdSettings& Start(AdAccount account, bool withFolder) {
        HostOptions o;
        o.storePath = std::string(KeyValueStore::kMemoryPath);
        o.adAccount = account;
        if (withFolder) o.dataFolder = folder.string();
        host = std::make_unique<GameHost>(o);
        std::vector<std::string> problems;
        EXPECT_TRUE(host->Prepare(problems));
        host->Launch();
        return host->engine()->Module<SdkModule>().adSettings();
    }

    std::filesystem::path folder;
    std::unique_ptr<GameHost> host;
};

TEST_F(AdAccountTest, WithoutADeploymentKeyTheDesktopPlaysTestAds) {
    const AdSettings& s = Start(AdAccount::TEST_UNLESS_DEPLOYED, true);
    EXPECT_EQ(s.sdkKey.value, AdSettings::TestAccount().sdkKey.value);
    EXPECT_TRUE(s.rewardedUnit.set());
}

TEST_F(AdAccountTest, ADeploymentKeyReplacesTheTestAccount) {
    WriteKey();
    const AdSettings& s = Start(AdAccount::TEST_UNLESS_DEPLOYED, true);
    EXPECT_EQ(s.sdkKey.value, kDeployedKey);
    EXPECT_EQ(s.rewardedUnit.value, "00000000000000ff");
}

TEST_F(AdAccountTest, NoAdsMeansNoAccountWhateverTheDeploymentSays) {
    // The key is written on purpose: without it, an empty result would not show that NONE
    // overrides a deployment.
    WriteKey();
    EXPECT_FALSE(Start(AdAccount::NONE, true).sdkKey.set());
}

TEST_F(AdAccountTest, TheRunnerKeepsToTheDeploymentAndStartsWithoutOne) {
    // With no data folder there is no key to find, and DEPLOYMENT must not fall back to the test
    // account.
    EXPECT_FALSE(Start(AdAccount::DEPLOYMENT, false).sdkKey.set());
}

}  // namespace
}  // namespace krimble::test
