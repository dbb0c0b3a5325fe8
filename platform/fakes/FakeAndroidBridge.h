#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AndroidBridge.h"

// One call that reached the bridge, with the handle it was made on (0 for FindClass).
struct AndroidBridgeCall {
    enum class Kind { FindClass, GetStaticObjectField, CallObjectMethod, CallVoidMethod };

    Kind kind;
    JavaObject target = 0;
    std::string name;  // class, field or method name
    std::string textArgument;
    std::int64_t intArgument = 0;

    bool operator==(const AndroidBridgeCall&) const = default;
};

// The test bridge: records every call in order and answers each lookup with a new, distinct,
// non-zero handle.
class FakeAndroidBridge : public AndroidBridge {
public:
    JavaObject FindClass(std::string_view className) override;
    JavaObject GetStaticObjectField(JavaObject cls, std::string_view field) override;
    JavaObject CallObjectMethod(JavaObject obj, std::string_view method,
                                std::string_view textArg) override;
    void CallVoidMethod(JavaObject obj, std::string_view method, std::int64_t arg) override;

    const std::vector<AndroidBridgeCall>& Calls() const { return calls_; }
    // The calls of the given class, field or method name, in order.
    std::vector<AndroidBridgeCall> CallsNamed(std::string_view name) const;
    // The handle the most recent lookup returned; 0 before any.
    JavaObject LastHandle() const { return nextHandle_ - 1; }
    void Clear() { calls_.clear(); }

private:
    JavaObject Record(AndroidBridgeCall call);

    std::vector<AndroidBridgeCall> calls_;
    JavaObject nextHandle_ = 1;
};
