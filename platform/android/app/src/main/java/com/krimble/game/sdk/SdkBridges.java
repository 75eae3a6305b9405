package com.krimble.game.sdk;

import android.app.Activity;

import java.lang.ref.WeakReference;

/**
 * Where the SDK adapters plug in. The game's native side calls the static methods below (one
 * for each call of its SDK interfaces); they go to the installed adapters. With none installed
 * the game keeps its own stand-ins: the native side asks {@link #hasAds()} and the others at
 * start-up and installs a bridge only for the SDKs that have an adapter.
 *
 * To ship with a network, write an adapter over its SDK and install it before the activity
 * starts (docs/android.md, "SDK bridges"):
 * <pre>
 *   SdkBridges.installAds(new MyNetworkAds());
 * </pre>
 */
public final class SdkBridges {
    private static AdBridge ads;
    private static AnalyticsBridge analytics;
    private static SocialBridge social;
    private static WeakReference<Activity> activity = new WeakReference<>(null);

    private SdkBridges() {}

    public static synchronized void installAds(AdBridge bridge) { ads = bridge; }

    public static synchronized void installAnalytics(AnalyticsBridge bridge) { analytics = bridge; }

    public static synchronized void installSocial(SocialBridge bridge) { social = bridge; }

    public static synchronized void attach(Activity current) { activity = new WeakReference<>(current); }

    public static synchronized void detach(Activity gone) {
        if (activity.get() == gone) activity = new WeakReference<>(null);
    }

    // Called by the native side ------------------------------------------------------------

    public static synchronized boolean hasAds() { return ads != null; }

    public static synchronized boolean hasAnalytics() { return analytics != null; }

    public static synchronized boolean hasSocial() { return social != null; }

    public static void adInitialize(String sdkKey) { ads().initialize(activity.get(), sdkKey); }

    public static String adRemoteString(String name, String fallback) { return ads().remoteString(name, fallback); }

    public static void adLoad(int format, String unit) { ads().load(format, unit); }

    public static boolean adIsReady(int format, String unit) { return ads().isReady(format, unit); }

    public static void adShow(int format, String unit) { ads().show(format, unit); }

    public static void adCreateBanner(String unit, int position) { ads().createBanner(unit, position); }

    public static void adSetBannerBackgroundColor(String unit, int argb) { ads().setBannerBackgroundColor(unit, argb); }

    public static void adShowBanner(String unit) { ads().showBanner(unit); }

    public static void adHideBanner(String unit) { ads().hideBanner(unit); }

    public static void adShowMediationDebugger() { ads().showMediationDebugger(); }

    public static void analyticsInitialize() { analytics().initialize(activity.get()); }

    public static void analyticsProgression(int status, String first, String second) {
        analytics().progression(status, first, second);
    }

    public static void socialInitialize() { social().initialize(activity.get()); }

    public static void socialActivateApp() { social().activateApp(); }

    public static void socialFetchAppLink() { social().fetchAppLink(); }

    public static void socialLogEvent(String name, boolean hasValue, float value, String parameters) {
        social().logEvent(name, hasValue, value, parameters);
    }

    private static synchronized AdBridge ads() { return ads; }

    private static synchronized AnalyticsBridge analytics() { return analytics; }

    private static synchronized SocialBridge social() { return social; }
}
