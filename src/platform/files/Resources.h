#pragma once
#include <optional>
#include <string>

namespace hh {

// The files shipped with the game (sprites, sounds, maps, the text table) under one assets folder.
class Resources {
public:
    // The assets folder, found once on first use, in this order: the environment variable HILLHAVOC_ASSETS,
    // <exe dir>/assets, <exe dir>/../share/hillhavoc/assets, then the source tree's assets folder the
    // build was made from. "" when none exists (then every read fails with a message).
    static const std::string& AssetsDir();
    // What keeps the game from starting with its assets folder ("" when it is usable): none found, or a
    // folder without the text table every screen needs.
    static std::string AssetsProblem();
    // Uses this folder from now on instead of searching (tests, tools); "" searches again on next use.
    static void SetAssetsDir(const std::string& dir);

    // The full path of an asset given by its path relative to the assets folder ("localized_texts/text.xml").
    // An absolute path is returned unchanged.
    static std::string PathOf(const std::string& relativePath);
    static bool Exists(const std::string& relativePath);
    // The whole file as bytes. A missing or unreadable file logs one line naming it and gives nothing.
    static std::optional<std::string> ReadFile(const std::string& relativePath);

    // A text resource named without its extension ("localized_texts/text" is localized_texts/text.xml);
    // a name with an extension, or an absolute path, is taken as it stands.
    static std::string AssetPath(const std::string& resourceName);
    // The text resource's bytes (UTF-8 as shipped); a missing file logs one line naming it and gives nothing.
    static std::optional<std::string> ReadText(const std::string& resourceName);
};

}  // namespace hh
