package com.tarvix.game;

/** A host that offers none of the bridge's methods. */
public final class BareHost {
    private BareHost() {}

    /** Same name as a bridge method, wrong signature: must not be taken for it. */
    public static int isHeyzapAvailable() { return 1; }
}
