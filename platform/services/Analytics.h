#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A named text value of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::string value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// The analytics service's answer to its start-up check; only Available (0) lets it work.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// The service's own names for its standard events and their parameters.
namespace AnalyticsNames {
inline constexpr const char* kLevelStart = "level_start";
inline constexpr const char* kLevelEnd = "level_end";
inline constexpr const char* kLevelUp = "level_up";
inline constexpr const char* kPostScore = "post_score";
inline constexpr const char* kTutorialBegin = "tutorial_begin";
inline constexpr const char* kTutorialComplete = "tutorial_complete";
inline constexpr const char* kSelectContent = "select_content";
inline constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";

inline constexpr const char* kLevel = "level";
inline constexpr const char* kScore = "score";
inline constexpr const char* kCharacter = "character";
inline constexpr const char* kContent = "content";
inline constexpr const char* kContentType = "content_type";
inline constexpr const char* kItemName = "item_name";
inline constexpr const char* kValue = "value";
inline constexpr const char* kVirtualCurrencyName = "virtual_currency_name";
}  // namespace AnalyticsNames

// The platform's analytics: standard events with text parameters, the engine's custom events
// with whole-number values, and a start-up check. Events are called on the main thread; the
// check completes on a thread of the service's own.
class AnalyticsService {
public:
    using CustomEventData = std::vector<std::pair<std::string, std::int64_t>>;
    using DependencyCheckDone = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameter,
                          std::string_view value) = 0;
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void CustomEvent(std::string_view name, const CustomEventData& data) = 0;

    // Returns at once; `done` runs later, on another thread, with the outcome. It must touch
    // nothing of the game's: the service outlives it, nothing else is sure to.
    virtual void CheckAndFixDependenciesAsync(DependencyCheckDone done) = 0;
    // Takes the service's default application instance into use; safe from the check's thread.
    virtual void ObtainDefaultInstance() = 0;
};
