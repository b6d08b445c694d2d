package com.tarvix.game;

/** A host whose every method fails: the bridge must clear what it throws. */
public final class ThrowingHost {
    static int calls = 0;

    private ThrowingHost() {}

    public static void fetchHeyzapVideoAd() {
        calls++;
        throw new IllegalStateException("no ad network");
    }

    public static boolean isHeyzapAvailable() {
        calls++;
        throw new IllegalStateException("no ad network");
    }

    public static boolean checkForInternetConnection() {
        calls++;
        throw new SecurityException("no permission");
    }

    public static void showShareImageWithText(String first, String second) {
        calls++;
        throw new UnsupportedOperationException("no share sheet");
    }
}
