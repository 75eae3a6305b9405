package com.krimble.game.sdk;

import android.app.Activity;

/**
 * What the game asks of a game analytics SDK (src/platform/sdk: game_analytics.h): level
 * progression events. {@code status}: 0 start, 1 complete, 2 fail; {@code second} may be empty.
 */
public interface AnalyticsBridge {
    void initialize(Activity activity);

    void progression(int status, String first, String second);
}
