/*
 * Holds the process-wide app identifier and forwards the data path and URL requests to the
 * platform's own pieces.
 */
#include "platform/services/Application.h"

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/DataFolder.h"

namespace {
// Being local to the function, the string is built on first use, so other static initialisers can
// call this too.
std::string& Identifier() {
    static std::string identifier = "com.tavoro.game";
    return identifier;
}
}  // namespace

const std::string& Application::identifier() {
    return Identifier();
}

void Application::SetIdentifier(std::string identifier) {
    Identifier() = std::move(identifier);
}

std::filesystem::path Application::persistentDataPath() {
    return DataFolder::Get();
}

void Application::OpenURL(std::string_view url) {
    if (UrlOpener* opener = Service<UrlOpener>::Get()) {
        opener->Open(url);
    } else {
        Log::Info("no URL opener is installed; not opening " + std::string(url));
    }
}
