#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/UrlOpener.h"

// The test URL opener: remembers every address asked for, exactly as given.
class FakeUrlOpener : public UrlOpener {
public:
    void Open(std::string_view url) override { opened_.emplace_back(url); }

    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};
