package com.krimble.game.sdk;

import android.app.Activity;

/**
 * What the game asks of an ad mediation SDK, one call for each call of the game's AdNetwork
 * interface (src/platform/sdk: ad_network.h). An adapter for a real network implements it over
 * that network's SDK and reports back through {@link SdkEvents}; formats are
 * {@link #INTERSTITIAL} and {@link #REWARDED}, error codes are the game's AdError numbers.
 * Calls come from the game's thread; an adapter moves them to the UI thread where its SDK wants.
 */
public interface AdBridge {
    int INTERSTITIAL = 0;
    int REWARDED = 1;

    /** Starts the SDK with the publisher's key; {@link SdkEvents#adInitialized} when it runs. */
    void initialize(Activity activity, String sdkKey);

    /** A remote variable of the publisher's account, or {@code fallback}. */
    String remoteString(String name, String fallback);

    void load(int format, String unit);

    boolean isReady(int format, String unit);

    void show(int format, String unit);

    /** {@code position}: the game's BannerPosition, 0 TOP_LEFT ... 6 BOTTOM_RIGHT. */
    void createBanner(String unit, int position);

    /** {@code argb}: 0xAARRGGBB. */
    void setBannerBackgroundColor(String unit, int argb);

    void showBanner(String unit);

    void hideBanner(String unit);

    void showMediationDebugger();
}
