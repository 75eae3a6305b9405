package com.krimble.game;

import android.os.Bundle;

import com.krimble.game.sdk.SdkBridges;

import org.libsdl.app.SDLActivity;

/**
 * The game's one activity. SDL's activity owns the surface, the input and the life cycle and
 * calls the game's SDL_main in libmain.so; this subclass names the native libraries and hands
 * the SDK bridges the activity before the game starts.
 */
public class KrimbleActivity extends SDLActivity {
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
    protected void onDestroy() {
        super.onDestroy();
        SdkBridges.detach(this);
    }
}
