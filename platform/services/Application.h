#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Facts about the running app and the one door to the outside it needs.
class Application {
public:
    // The package identifier the store knows the game by.
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static std::filesystem::path persistentDataPath();
    // Hands a web or store address to the platform's URL opener.
    static void OpenURL(std::string_view url);
};
