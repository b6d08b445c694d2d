package com.tarvix.game;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the game's platform facade through the JNI bridge in a real VM, against recording
 * host classes. Exits non-zero when any check fails.
 */
public final class BridgeTest {
    private static final List<String> failures = new ArrayList<>();
    private static String currentCase = "";

    private BridgeTest() {}

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(currentCase + ": " + what);
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + ": expected " + expected + ", got " + actual);
    }

    private static List<String> reports() { return Arrays.asList(BridgeProbe.reports()); }

    /** Runs a facade operation; an exception reaching Java is a failure in itself. */
    private static boolean call(String operation, String first, String second) {
        try {
            return BridgeProbe.call(operation, first, second);
        } catch (Throwable thrown) {
            failures.add(currentCase + ": " + operation + " left an exception pending: " + thrown);
            return false;
        }
    }

    private static void eachCallReachesItsMethod() {
        currentCase = "each call reaches its method";
        String[][] table = {
            {"fetchVideoAds", "fetchHeyzapVideoAd"},
            {"isHeyzapAvalaible", "isHeyzapAvailable"},
            {"showVideoAds", "showHeyzapVideoAdWithCallBack"},
            {"isInternetConnection", "checkForInternetConnection"},
            {"open_facebook", "open_facebook"},
            {"open_instagram", "open_instagram"},
            {"open_facebook_quenmar", "open_facebook_quenmar"},
            {"open_instagram_quenmar", "open_instagram_quenmar"},
            {"share", "showShareImageWithText(y,x)"},
        };
        for (String[] row : table) {
            HostActivity.calls.clear();
            call(row[0], "x", "y");
            checkEquals(List.of(row[1]), HostActivity.calls, row[0]);
        }
    }

    private static void queriesAnswerWhatTheHostSays() {
        currentCase = "queries answer what the host says";
        for (boolean answer : new boolean[] {true, false, true}) {
            HostActivity.videoAvailable = answer;
            HostActivity.online = !answer;
            checkEquals(answer, call("isHeyzapAvalaible", "", ""), "video available");
            checkEquals(!answer, call("isInternetConnection", "", ""), "online");
        }
    }

    private static void reportsBeforeRegistrationDoNothing() {
        currentCase = "reports before any registration";
        BridgeProbe.clearSlots();
        HostActivity.heyzapVideoCompleted("early", 0);
        HostActivity.onShareDidFinish(true);
        HostActivity.nativeReturnName("early");
        HostActivity.nativeReturnName2("early", "key");
        checkEquals(List.of(), reports(), "nothing heard");
    }

    private static void registeredCallbacksHearEveryReport() {
        currentCase = "registered callbacks hear every report";
        BridgeProbe.listen("video");
        HostActivity.heyzapVideoCompleted("first", 5);
        HostActivity.heyzapVideoCompleted("caf\u00e9", 0);
        HostActivity.heyzapVideoCompleted(null, 7);
        checkEquals(List.of("video:first:5", "video:caf\u00e9:0", "video::7"), reports(),
                    "the same callback, every time, with the tag");

        // Showing a video replaces the callback: later reports reach the new one only.
        call("showVideoAds", "", "");
        HostActivity.heyzapVideoCompleted("after-show", 2);
        checkEquals(List.of("shown:after-show:2"), reports(), "replaced by showVideoAds");

        BridgeProbe.listen("share");
        HostActivity.onShareDidFinish(true);
        HostActivity.onShareDidFinish(false);
        checkEquals(List.of("share:true", "share:false"), reports(), "share reports");

        BridgeProbe.listen("name");
        BridgeProbe.listen("name2");
        HostActivity.nativeReturnName("player");
        HostActivity.nativeReturnName2("player", "key-1");
        checkEquals(List.of("name:player", "name2:player:key-1"), reports(), "name reports");
    }

    private static void hostWithoutMethodsIsANoOp() {
        currentCase = "host without the methods";
        HostActivity.calls.clear();
        HostActivity.videoAvailable = true;
        HostActivity.online = true;
        BridgeProbe.useHostClass(BareHost.class);
        String[] operations = {"fetchVideoAds", "showVideoAds", "share", "open_facebook",
                               "open_instagram", "open_facebook_quenmar", "open_instagram_quenmar"};
        for (String operation : operations) call(operation, "x", "y");
        check(!call("isHeyzapAvalaible", "", ""), "video query is false (a wrong signature is no method)");
        check(!call("isInternetConnection", "", ""), "connection query is false");
        checkEquals(List.of(), HostActivity.calls, "the recording host was not reached");
    }

    private static void throwingHostLeavesNothingPending() {
        currentCase = "host methods that throw";
        BridgeProbe.useHostClass(ThrowingHost.class);
        ThrowingHost.calls = 0;
        call("fetchVideoAds", "", "");
        call("share", "x", "y");
        check(!call("isHeyzapAvalaible", "", ""), "video query is false");
        check(!call("isInternetConnection", "", ""), "connection query is false");
        checkEquals(4, ThrowingHost.calls, "each method was reached");
    }

    private static void backToTheRealHost() {
        currentCase = "swapping back";
        BridgeProbe.useHostClass(HostActivity.class);
        HostActivity.calls.clear();
        HostActivity.online = true;
        check(call("isInternetConnection", "", ""), "the recording host answers again");
        checkEquals(List.of("checkForInternetConnection"), HostActivity.calls, "reached");
    }

    public static void main(String[] args) {
        if (args.length != 1) {
            System.err.println("usage: BridgeTest <path of the bridge library>");
            System.exit(2);
        }
        System.load(args[0]);
        reportsBeforeRegistrationDoNothing();
        eachCallReachesItsMethod();
        queriesAnswerWhatTheHostSays();
        registeredCallbacksHearEveryReport();
        hostWithoutMethodsIsANoOp();
        throwingHostLeavesNothingPending();
        backToTheRealHost();
        for (String failure : failures) System.err.println("FAILED " + failure);
        if (!failures.isEmpty()) System.exit(1);
        System.out.println("bridge checks passed");
    }
}
