package com.tarvix.game;

import java.util.ArrayList;
import java.util.List;

/** A host activity that only records what the game asks of it and answers as told. */
public final class HostActivity {
    static final List<String> calls = new ArrayList<>();
    static boolean videoAvailable = false;
    static boolean online = false;

    private HostActivity() {}

    public static void fetchHeyzapVideoAd() { calls.add("fetchHeyzapVideoAd"); }

    public static boolean isHeyzapAvailable() {
        calls.add("isHeyzapAvailable");
        return videoAvailable;
    }

    public static void showHeyzapVideoAdWithCallBack() { calls.add("showHeyzapVideoAdWithCallBack"); }

    public static void showShareImageWithText(String first, String second) {
        calls.add("showShareImageWithText(" + first + "," + second + ")");
    }

    public static boolean checkForInternetConnection() {
        calls.add("checkForInternetConnection");
        return online;
    }

    public static void open_facebook() { calls.add("open_facebook"); }

    public static void open_instagram() { calls.add("open_instagram"); }

    public static void open_facebook_quenmar() { calls.add("open_facebook_quenmar"); }

    public static void open_instagram_quenmar() { calls.add("open_instagram_quenmar"); }

    // The game's side of the bridge.
    public static native void heyzapVideoCompleted(String tag, int state);

    public static native void onShareDidFinish(boolean success);

    public static native void nativeReturnName(String name);

    public static native void nativeReturnName2(String name, String key);
}
