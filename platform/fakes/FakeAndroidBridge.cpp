/*
 * Logs each bridge call and numbers the lookups, so a test can match a handle to the later call
 * made on it.
 */
#include "platform/fakes/FakeAndroidBridge.h"

#include <utility>

using Kind = AndroidBridgeCall::Kind;

JavaObject FakeAndroidBridge::FindClass(std::string_view className) {
    return Record({Kind::FindClass, 0, std::string(className), {}, 0});
}

JavaObject FakeAndroidBridge::GetStaticObjectField(JavaObject cls, std::string_view field) {
    return Record({Kind::GetStaticObjectField, cls, std::string(field), {}, 0});
}

JavaObject FakeAndroidBridge::CallObjectMethod(JavaObject obj, std::string_view method,
                                               std::string_view textArg) {
    return Record({Kind::CallObjectMethod, obj, std::string(method), std::string(textArg), 0});
}

void FakeAndroidBridge::CallVoidMethod(JavaObject obj, std::string_view method, std::int64_t arg) {
    // Bypasses Record because a void call returns no handle; LastHandle still names the last
    // lookup.
    calls_.push_back({Kind::CallVoidMethod, obj, std::string(method), {}, arg});
}

std::vector<AndroidBridgeCall> FakeAndroidBridge::CallsNamed(std::string_view name) const {
    std::vector<AndroidBridgeCall> named;
    for (const AndroidBridgeCall& call : calls_) {
        if (call.name == name) named.push_back(call);
    }
    return named;
}

JavaObject FakeAndroidBridge::Record(AndroidBridgeCall call) {
    calls_.push_back(std::move(call));
    // The first lookup gets 1, the second 2; Clear does not reset the counter, so handles from
    // before it are not repeated.
    return nextHandle_++;
}
