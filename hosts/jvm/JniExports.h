#pragma once
// What the JNI library offers native code loaded beside it.
class JniHostBridge;

/// The bridge the library's JNI_OnLoad installed (null before it ran).
JniHostBridge* jniHostBridge();
