package com.krimble.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import com.krimble.game.sdk.SdkBridges;

import org.libsdl.app.SDLActivity;

/**
 * The game's one activity. SDL's activity owns the surface, the input and the life cycle and
 * calls the game's SDL_main in libmain.so; this subclass names the native libraries and hands
 * the SDK bridges the activity before the game starts.
 */
public class KrimbleActivity extends SDLActivity {
    // The safe area's insets in pixels (a notch or camera hole at the top, the gesture bar at the
    // bottom), taken on the UI thread as the window's insets arrive and read by the game's thread.
    private static volatile int sSafeTop = 0;
    private static volatile int sSafeBottom = 0;

    /** The insets as top << 16 | bottom, in pixels; asked once a frame by android_main.cpp. */
    public static int safeInsets() {
        return (Math.min(sSafeTop, 0xFFFF) << 16) | Math.min(sSafeBottom, 0xFFFF);
    }

    @Override
    protected String[] getLibraries() {
        // The shared C++ runtime first: libmain.so needs it loaded.
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL starts the game thread: the native side asks the bridges for their state
        // from its first frame on.
        SdkBridges.attach(this);
        super.onCreate(savedInstanceState);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        takeInsets(getWindow().getDecorView());
    }

    private static void takeInsets(View decor) {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.P) return;
        final WindowInsets insets = decor.getRootWindowInsets();
        if (insets == null) return;
        final DisplayCutout cutout = insets.getDisplayCutout();
        int top = cutout != null ? cutout.getSafeInsetTop() : 0;
        int bottom = cutout != null ? cutout.getSafeInsetBottom() : 0;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
            // Swipes there belong to the system's gesture navigation, not to the game.
            top = Math.max(top, insets.getMandatorySystemGestureInsets().top);
            bottom = Math.max(bottom, insets.getMandatorySystemGestureInsets().bottom);
        }
        sSafeTop = top;
        sSafeBottom = bottom;
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        SdkBridges.detach(this);
    }
}
