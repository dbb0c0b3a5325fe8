/*
 * Keeps the network settings of the whole process and reads them from JSON files in layers. Load
 * starts from the defaults, applies the shipped file and then the own file, and returns the
 * outcome without installing it; Use installs settings and Current hands them out. Each layer goes
 * through Read, which starts from the settings so far, so a member the file leaves out keeps its
 * value from the layer below.
 */
#include "services/NetworkSettings.h"

#include <system_error>

#include "platform/services/UrlOpener.h"

namespace {

constexpr std::size_t kMaxAddressBytes = 512;
constexpr int kMaxSeconds = 600;
constexpr int kMaxBodyBytes = 64 * 1024 * 1024;

// Current returns a reference to this one object and Use assigns into it, so a reference held
// across a Use call sees the new values.
NetworkSettings& Installed() {
    static NetworkSettings settings;
    return settings;
}

// A package identifier lands unescaped in addresses, so only its own characters may occur.
bool IsPackageIdentifier(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The member's text when it is one within the lengths; otherwise the read records why not.
std::optional<std::string> ReadText(const ContentNode& node, std::size_t min, std::size_t max) {
    const std::string text = node.Text(min, max);
    const Json& json = node.json();
    // The comparison tells whether Text returned the stored string unchanged. The is_string test
    // goes first, because get_ref may only be asked for the type the value holds.
    if (!json.is_string() || json.get_ref<const std::string&>() != text) return std::nullopt;
    return text;
}

// out is written only on success; an absent, unreadable or refused address leaves the earlier
// value in place.
void ReadAddress(const ContentNode& node, bool emptyAllowed, std::string& out) {
    if (!node.Present()) return;
    const std::optional<std::string> text = ReadText(node, 0, kMaxAddressBytes);
    if (!text) return;
    if (auto address = NetworkSettings::Address(*text, emptyAllowed)) {
        out = *address;
    } else {
        node.Problem(emptyAllowed ? "must be empty or an http or https address"
                                  : "must be an http or https address");
    }
}

template <class Duration>
void ReadSeconds(const ContentNode& node, int min, Duration& out) {
    if (node.Present()) out = std::chrono::seconds(node.Integer(min, kMaxSeconds));
}

void ReadBytes(const ContentNode& node, std::size_t& out) {
    if (node.Present()) out = static_cast<std::size_t>(node.Integer(1024, kMaxBodyBytes));
}

}  // namespace

HttpOptions NetworkSettings::CatalogueOptions() const {
    // A copy, so the size limit of one kind of transfer does not reach the shared options.
    HttpOptions options = http;
    options.maxBodyBytes = catalogueMaxBytes;
    return options;
}

HttpOptions NetworkSettings::VideoOptions() const {
    HttpOptions options = http;
    options.maxBodyBytes = videoMaxBytes;
    return options;
}

const NetworkSettings& NetworkSettings::Current() {
    return Installed();
}

void NetworkSettings::Use(NetworkSettings settings) {
    Installed() = std::move(settings);
}

// Paths that begin with '/' are appended to these addresses, so trailing slashes are dropped to
// avoid a double one. Empty text is accepted only where the caller allows it.
std::optional<std::string> NetworkSettings::Address(std::string_view text, bool emptyAllowed) {
    if (text.empty()) return emptyAllowed ? std::optional<std::string>("") : std::nullopt;
    if (!UrlOpener::IsWebAddress(text)) return std::nullopt;
    std::string address(text);
    while (address.ends_with('/')) address.pop_back();
    return address;
}

NetworkSettings NetworkSettings::Read(const ContentNode& root, NetworkSettings base) {
    if (!root.RequireObject()) return base;
    if (const ContentNode id = root["package_identifier"]; id.Present()) {
        if (const std::optional<std::string> text = ReadText(id, 1, 128)) {
            if (IsPackageIdentifier(*text)) {
                base.packageIdentifier = *text;
            } else {
                id.Problem("must be letters, digits, '.' and '_'");
            }
        }
    }
    ReadAddress(root["store_url"], false, base.storeUrl);
    // Empty is allowed here because it turns the content server off: CPManager::CatalogueAddress
    // is then empty and the catalogue request is refused.
    ReadAddress(root["content_server"], true, base.contentServer);
    HttpOptions& http = base.http;
    ReadSeconds(root["connect_timeout_seconds"], 1, http.connectTimeout);
    ReadSeconds(root["total_timeout_seconds"], 1, http.totalTimeout);
    ReadSeconds(root["low_speed_seconds"], 1, http.lowSpeedWindow);
    if (const ContentNode speed = root["low_speed_bytes_per_second"]; speed.Present())
        http.lowSpeedBytesPerSecond = speed.Integer(1, 1 << 20);
    if (const ContentNode redirects = root["max_redirects"]; redirects.Present())
        http.maxRedirects = redirects.Integer(0, 10);
    ReadBytes(root["catalogue_max_bytes"], base.catalogueMaxBytes);
    ReadBytes(root["video_max_bytes"], base.videoMaxBytes);
    return base;
}

NetworkSettings NetworkSettings::Load(const std::filesystem::path& shippedFile,
                                      const std::filesystem::path& ownFile) {
    NetworkSettings settings;
    const auto apply = [&settings](const std::filesystem::path& file) {
        // Read works on a copy of settings, so a refused file leaves the earlier layers whole. If
        // the shipped file sets a total timeout of 60 and 5 redirects, and the own file names only
        // 2 redirects, the result is 60 and 2.
        const auto read = [&settings](const ContentNode& root) { return Read(root, settings); };
        ContentResult<NetworkSettings> result = ReadContentFile<NetworkSettings>(file, read);
        if (result.value) {
            settings = std::move(*result.value);
        } else {
            LogRefusedContent(file.string(), result.problems);
        }
    };
    apply(shippedFile);
    std::error_code error;
    // The own file is optional, so its absence is passed over without a log line.
    if (std::filesystem::exists(ownFile, error)) apply(ownFile);
    return settings;
}

std::vector<std::string> NetworkSettings::Check(const std::filesystem::path& file) {
    // Reads over the defaults, so the installed settings are neither used nor changed.
    const auto read = [](const ContentNode& root) { return Read(root, NetworkSettings{}); };
    return ReadContentFile<NetworkSettings>(file, read).problems;
}
