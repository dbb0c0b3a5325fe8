#pragma once

#include <cstdint>
#include <string_view>

// An opaque handle to an object of the Android runtime; 0 is null. Handles stay valid for the
// life of the bridge that gave them out.
using JavaObject = std::int64_t;

// The few calls into the Android runtime the game makes: finding a class, reading its static
// field, and calling a method with one text or one integer argument. A call on a null or
// unknown handle does nothing and returns null, as a failed lookup would.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual JavaObject FindClass(std::string_view className) = 0;
    virtual JavaObject GetStaticObjectField(JavaObject cls, std::string_view field) = 0;
    virtual JavaObject CallObjectMethod(JavaObject obj, std::string_view method,
                                        std::string_view textArg) = 0;
    virtual void CallVoidMethod(JavaObject obj, std::string_view method, std::int64_t arg) = 0;
};
