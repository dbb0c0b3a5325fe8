/*
 * Checks that each type has a slot holding a plain pointer, null until the first Install, and that
 * Install replaces it.
 */
#include "platform/engine/Service.h"

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
};

struct Hello : Greeter {
    int Greet() override { return 1; }
};

struct Other {};

TEST(ServiceTest, SlotHoldsWhatWasInstalledUntilReplaced) {
    EXPECT_EQ(Service<Greeter>::Get(), nullptr);
    Hello first, second;
    Service<Greeter>::Install(&first);
    EXPECT_EQ(Service<Greeter>::Get(), &first);
    EXPECT_EQ(Service<Other>::Get(), nullptr);
    Service<Greeter>::Install(&second);
    EXPECT_EQ(Service<Greeter>::Get(), &second);
    // Both objects are locals, so the slot is emptied before they go.
    Service<Greeter>::Install(nullptr);
    EXPECT_EQ(Service<Greeter>::Get(), nullptr);
}

}  // namespace
