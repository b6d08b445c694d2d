package com.tarvix.game;

/** The test library's entry points: drive the game's platform facade from Java. */
final class BridgeProbe {
    private BridgeProbe() {}

    /** Runs one facade operation by name; answers what a query returned (false otherwise). */
    static native boolean call(String operation, String first, String second);

    /** Points the bridge at another host class. */
    static native void useHostClass(Class<?> host);

    /** Registers recording callbacks in the slots ("video", "share", "name", "name2"). */
    static native void listen(String slot);

    /** Empties every callback slot. */
    static native void clearSlots();

    /** What the recording callbacks heard since the last call, oldest first. */
    static native String[] reports();
}
