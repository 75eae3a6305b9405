package com.krimble.game.sdk;

import android.app.Activity;

/**
 * What the game asks of a social network SDK (src/platform/sdk: social_network.h): start-up,
 * app activation, the app link the game was opened with, and app events. Start-up ends with
 * {@link SdkEvents#socialInitialized}; the SDK covering the game and handing it back are
 * {@link SdkEvents#socialPaused}; the link arrives through {@link SdkEvents#socialAppLink}.
 */
public interface SocialBridge {
    void initialize(Activity activity);

    void activateApp();

    void fetchAppLink();

    /**
     * {@code parameters}: a JSON array of [name, value] pairs, values integers or strings, in
     * the game's order; {@code hasValue} false leaves {@code value} out.
     */
    void logEvent(String name, boolean hasValue, float value, String parameters);
}
