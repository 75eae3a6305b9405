#include "runner_hooks.h"

#include "platform/sdk/sdk_module.h"
#include "platform/store/key_value_store.h"

namespace krimble {

RunnerHooks MakeRunnerHooks(GameHost& host) {
    RunnerHooks h;
    h.engine = [&host] { return host.engine(); };
    h.launch = [&host] { host.Launch(); };
    h.relaunch = [&host] { host.Relaunch(); };
    h.storeSet = [&host](const std::string& key, int value) {
        if (host.engine()) return std::string("store set comes before launch (the game reads the store as it starts)");
        KeyValueStore::Default().Set(key, value);
        return std::string();
    };
    h.storeGet = [](const std::string& key) -> std::optional<int> {
        if (!KeyValueStore::Default().Has(key)) return std::nullopt;
        return KeyValueStore::Default().Get(key);
    };
    h.ads = RunAdsCommand;
    h.social = RunSocialCommand;
    h.events = [] {
        std::vector<Json> out;
        for (const auto& e : SdkModule::Get().journal().TakeNew()) out.push_back(Json::parse(ToJsonLine(e)));
        return out;
    };
    return h;
}

}  // namespace krimble
