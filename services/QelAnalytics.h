#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace QelManager {

// Reports game moments to the analytics service as its standard events, every value as text.
// All operations are static, so any code reports without holding an instance; with no service
// installed they do nothing.
class QelAnalytics : public Component {
public:
    // Starts the service's start-up check. Its completion comes on another thread and only
    // takes the service into use, or writes an error line naming the status.
    static void AnalyticsInit();

    static void LevelStart(const std::string& start);
    static void LevelEnd(const std::string& end);
    static void LevelUp(const std::string& up);
    static void PostScore(const std::string& level, const std::string& score);
    static void PostScore(const std::string& character, const std::string& level,
                          const std::string& score);
    static void TutorialStart();
    static void TutorialCompleted();
    static void SelectContent(const std::string& content, const std::string& contentType);
    static void spenVirtualCurrency(const std::string& itemName, const std::string& value,
                                    const std::string& virtualCurrencyName);
    static void earnVirtualCurrency(const std::string& itemName, const std::string& value,
                                    const std::string& virtualCurrencyName);
};

}  // namespace QelManager
