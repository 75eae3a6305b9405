package com.krimble.game.sdk;

/**
 * What the SDK adapters report to the game. Any thread may call these: the native side queues
 * each report and raises it on the game's thread at its next frame, as the game's SDK
 * interfaces promise.
 */
public final class SdkEvents {
    private SdkEvents() {}

    public static native void adInitialized();

    public static native void adLoaded(int format, String unit);

    public static native void adLoadFailed(int format, String unit, int error);

    public static native void adDisplayed(int format, String unit);

    public static native void adDisplayFailed(int format, String unit, int error);

    public static native void adClicked(int format, String unit);

    public static native void adHidden(int format, String unit);

    /** Rewarded views only: the viewer earned the reward. */
    public static native void adRewardReceived(int format, String unit, String label, int amount);

    public static native void socialInitialized(boolean ok);

    public static native void socialPaused(boolean paused);

    /** The URL the app was opened with; empty when there was none. */
    public static native void socialAppLink(String url);
}
