#pragma once
// The runner's hooks over the real game: the store, the input feed, the stand-in SDKs.

#include "game_host.h"
#include "platform/runner/runner.h"

namespace krimble {

RunnerHooks MakeRunnerHooks(GameHost& host);

/// The expressions that read the scene's renderers, animators, tweens, physics and touch
/// surface: screen, material, texture, animator, state, playing, zone-at, hit, off-screen.
std::vector<RunnerExpression> SceneExpressions();

/// `ads ...` commands on the stand-in ad network; returns an error text or "".
std::string RunAdsCommand(const std::vector<std::string>& args);
/// `social ...` commands on the stand-in social network; returns an error text or "".
std::string RunSocialCommand(const std::vector<std::string>& args);

}  // namespace krimble
