#pragma once
// The phone build's SDKs: the game's AdNetwork, GameAnalytics and SocialNetwork interfaces
// (platform/sdk) over the Java adapters installed in com.krimble.game.sdk.SdkBridges.
//
// Calls go to Java on the game's thread through JNI. Reports come back through the native
// methods of com.krimble.game.sdk.SdkEvents on whatever thread the vendor's SDK uses; each is
// queued and raised from OnFrame, on the game's thread during its frame, as the interfaces
// promise. An SDK without an adapter keeps the game's stand-in.

namespace krimble {

class SdkModule;

/// Installs a bridge for each SDK that has a Java adapter. Called at every launch, before the
/// scene loads (the ad service starts in the first Awake).
void InstallSdkBridges(SdkModule& sdk);

}  // namespace krimble
