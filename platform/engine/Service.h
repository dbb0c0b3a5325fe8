#pragma once

// The slot through which game code reaches one platform service. The app installs the desktop
// implementation, the test harness a fake; with nothing installed Get returns nullptr and the
// caller skips its request.
template <class T>
class Service {
public:
    static T* Get() { return installed_; }
    // Installing nullptr empties the slot. The slot does not own the service, which must stay
    // alive until it is replaced.
    static void Install(T* service) { installed_ = service; }

private:
    static inline T* installed_ = nullptr;
};
