// A network.json (the shipped one, or a person's own in the data folder) is either read whole,
// every address an http or https one and every limit inside its range, or refused with its
// problems; nothing in it may crash the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/NetworkSettings.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void RequireAddress(const std::string& address, bool emptyAllowed) {
    Require(NetworkSettings::Address(address, emptyAllowed) == address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = [](const ContentNode& root) {
        return NetworkSettings::Read(root, NetworkSettings{});
    };
    const ContentResult<NetworkSettings> result =
        ReadContentText<NetworkSettings>(text, "network.json", read);
    Require(result.value.has_value() == result.problems.empty());
    if (!result.value) return 0;
    const NetworkSettings& settings = *result.value;
    Require(!settings.packageIdentifier.empty());
    RequireAddress(settings.storeUrl, false);
    RequireAddress(settings.contentServer, true);
    Require(settings.http.connectTimeout.count() > 0 && settings.http.totalTimeout.count() > 0);
    Require(settings.http.lowSpeedWindow.count() > 0 && settings.http.lowSpeedBytesPerSecond > 0);
    Require(settings.http.maxRedirects >= 0 && settings.http.maxRedirects <= 10);
    Require(settings.catalogueMaxBytes > 0 && settings.videoMaxBytes > 0);
    return 0;
}
