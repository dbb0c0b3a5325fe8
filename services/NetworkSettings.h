#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/net/HttpOptions.h"
#include "platform/storage/ContentReader.h"

// Where the game reaches the outside and the limits of every transfer: read from the shipped
// content/network.json, then from network.json in the data folder (a person's own choices,
// member by member), then from the command line.
struct NetworkSettings {
    static constexpr const char* kFileName = "network.json";

    // The game's package identifier on the store, also the name of its catalogue.
    std::string packageIdentifier = "com.tavoro.game";
    // The store's web address, before "/store/apps/details".
    std::string storeUrl = "https://store.example.com";
    // The content server's base address, before "/datavideo/Data/"; empty for none.
    std::string contentServer;
    HttpOptions http;
    std::size_t catalogueMaxBytes = 256 * 1024;
    std::size_t videoMaxBytes = 8 * 1024 * 1024;

    HttpOptions CatalogueOptions() const;
    HttpOptions VideoOptions() const;

    // The settings in force; the defaults above until Use is called.
    static const NetworkSettings& Current();
    static void Use(NetworkSettings settings);

    // The members present in `root` over `base`; addresses lose a trailing '/'.
    static NetworkSettings Read(const ContentNode& root, NetworkSettings base);
    // The shipped file over the defaults, then the data folder's over that. A file with a
    // problem is refused whole with one log line; a missing data-folder file is no problem.
    static NetworkSettings Load(const std::filesystem::path& shippedFile,
                                const std::filesystem::path& ownFile);
    // Every problem of a settings file, for the content check.
    static std::vector<std::string> Check(const std::filesystem::path& file);

    // "" or an http(s) address the settings accept, without its trailing '/'.
    static std::optional<std::string> Address(std::string_view text, bool emptyAllowed);
};
