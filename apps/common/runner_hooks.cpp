/*
 * Builds the table of callbacks through which a runner drives and observes a game without a
 * window. Launching, input and pointing go through the host to its current engine, while the
 * store, the ad and social commands and the event journal are reached without it. The callbacks
 * hold the host by reference, so it must outlive them.
 */
#include "runner_hooks.h"

#include "platform/audio/audio.h"
#include "platform/core/codec.h"
#include "platform/input/input_module.h"
#include "platform/sdk/sdk_module.h"
#include "runner_pointing.h"
#include "platform/store/key_value_store.h"

#include <cmath>

namespace krimble {

RunnerHooks MakeRunnerHooks(GameHost& host) {
    RunnerHooks h;
    h.engine = [&host] { return host.engine(); };
    h.launch = [&host] { host.Launch(); };
    h.relaunch = [&host] { host.Relaunch(); };
    // Before the launch the game starts from the value; after it the value is in the store
    // the game reads, as an edited or damaged store file would be.
    h.storeSet = [](const std::string& key, int value) {
        KeyValueStore::Default().Set(key, value);
        return std::string();
    };
    h.storeGet = [](const std::string& key) -> std::optional<int> {
        // Asked first so that an absent key is reported as no value instead of as a number.
        if (!KeyValueStore::Default().Has(key)) return std::nullopt;
        return KeyValueStore::Default().Get(key);
    };
    // Looks the module up on every call, since the engine may not exist yet when the hooks are
    // made. Input hooks dereference the engine and so need a launch first. They copy this lambda
    // because it is a local that ends with the function.
    auto input = [&host]() -> InputModule& { return host.engine()->Module<InputModule>(); };
    h.press = [input](float x, float y) { input().PointerDown(x, y); };
    h.move = [input](float x, float y) { input().PointerMove(x, y); };
    h.release = [input] { input().PointerUp(); };
    h.scroll = [input](float notches) { input().Scroll(notches); };
    h.key = [input](const std::string& k) {
        // A key is pressed and released within one call, so this hook cannot hold it down.
        input().KeyDown(k);
        input().KeyUp(k);
    };
    h.focus = [input](bool focused) { input().Focus(focused); };
    h.pointOfObject = [&host](const std::string& path, float& x, float& y) {
        return PointOfObject(*host.engine(), path, x, y);
    };
    h.pointOfZone = [&host](const std::string& zone, float& x, float& y) {
        return PointOfZone(*host.engine(), zone, x, y);
    };
    h.pointOfBound = [&host](const std::string& type, const std::string& method, float& x, float& y) {
        return PointOfBound(*host.engine(), type, method, x, y);
    };
    // Headless there is no picture to take: the shot is named and nothing is written.
    h.shot = [](const std::string&, std::string& file) {
        file.clear();
        return std::string();
    };
    h.expressions = SceneExpressions();
    h.ads = RunAdsCommand;
    h.social = RunSocialCommand;
    h.events = [] {
        std::vector<Json> out;
        // Each entry is written as its JSON line and parsed back, so a reader gets the same fields
        // as that line.
        for (const auto& e : SdkModule::Get().journal().TakeNew()) out.push_back(Json::parse(ToJsonLine(e)));
        return out;
    };
    h.sounds = [&host] {
        std::vector<Json> out;
        for (const StartedSound& s : host.engine()->Module<AudioModule>().TakeStarted())
            out.push_back(Json{{"sound", s.name}, {"at", std::round(s.time * 1e4) / 1e4}});
        return out;
    };
    return h;
}

}  // namespace krimble
