/*
 * Finds the assets folder and reads files below it. The folder is searched for on first need and
 * then remembered; PathOf joins names to it, and the existence checks and reads go through PathOf.
 * Text resources take one more step, in which AssetPath settles the extension before ReadFile
 * opens the file.
 */
#include "platform/files/Resources.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/os/Log.h"

namespace hh {
namespace fs = std::filesystem;

namespace {
// No value means that no search has been made yet; the result of a search is kept even when it
// found nothing, so the search and its error line are not repeated.
std::optional<std::string> g_assetsDir;

std::string ExecutableDir() {
    char* base = SDL_GetBasePath();  // ends with a separator; needs no SDL_Init
    if (!base) return "";
    std::string dir = base;
    SDL_free(base);
    return dir;
}

// With the error_code overload a missing or unreadable path counts as no folder instead of
// throwing.
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string FindAssetsDir() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("HILLHAVOC_ASSETS"); env && *env) {
        if (IsDir(env)) return fs::path(env).lexically_normal().string();
        Log::Warn(std::string("HILLHAVOC_ASSETS names no folder: ") + env + "; looking elsewhere");
    }
    std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        candidates.push_back(fs::path(exeDir) / "assets");
        candidates.push_back(fs::path(exeDir) / ".." / "share" / "hillhavoc" / "assets");
    }
#ifdef HILLHAVOC_SOURCE_ASSETS
    candidates.push_back(HILLHAVOC_SOURCE_ASSETS);
#endif
    std::string looked;
    // The first folder that exists wins. Normalising takes out the "..":
    // /opt/game/bin/../share/hillhavoc/assets becomes /opt/game/share/hillhavoc/assets.
    for (const fs::path& c : candidates) {
        if (IsDir(c)) {
            // Says which copy of the game's files a run uses: an installed game must not read a source tree.
            Log::Info("assets from " + c.lexically_normal().string());
            return c.lexically_normal().string();
        }
        looked += (looked.empty() ? "" : ", ") + c.string();
    }
    Log::Error("No assets folder found (looked in " + looked + "); set HILLHAVOC_ASSETS");
    return "";
}
}  // namespace

// The reference points into g_assetsDir, and SetAssetsDir changes or destroys that string, so copy
// it to keep it.
const std::string& Resources::AssetsDir() {
    if (!g_assetsDir) g_assetsDir = FindAssetsDir();
    return *g_assetsDir;
}

std::string Resources::AssetsProblem() {
    const std::string& dir = AssetsDir();
    if (dir.empty()) return "no assets folder was found next to the game or in HILLHAVOC_ASSETS";
    // SetAssetsDir takes a folder without looking at it, so a wrong one is noticed here.
    if (!IsDir(dir)) return "the assets folder " + dir + " does not exist";
    // The text table is read by the first screen; a folder without it is not the game's assets folder.
    const char* table = "localized_texts/text.xml";
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(dir) / table, ec)) return "the assets folder " + dir + " holds no " + table;
    return "";
}

void Resources::SetAssetsDir(const std::string& dir) {
    if (dir.empty()) g_assetsDir.reset();
    else g_assetsDir = dir;
}

std::string Resources::PathOf(const std::string& relativePath) {
    fs::path p(relativePath);
    if (p.is_absolute()) return relativePath;
    return (fs::path(AssetsDir()) / p).string();
}

bool Resources::Exists(const std::string& relativePath) {
    std::error_code ec;
    return fs::is_regular_file(PathOf(relativePath), ec);
}

std::optional<std::string> Resources::ReadFile(const std::string& relativePath) {
    std::string path = PathOf(relativePath);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        Log::Error(path + ": file not found");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file gives an empty string, not an error: inserting no characters marks `bytes` as
    // failed, not `in`.
    bytes << in.rdbuf();
    if (in.bad()) {
        Log::Error(path + ": read failed");
        return std::nullopt;
    }
    return bytes.str();
}

std::string Resources::AssetPath(const std::string& resourceName) {
    std::string path = PathOf(resourceName);
    // Whatever follows the last dot of the file name counts as an extension, so "maps/hill.v2" is
    // not tried with ".xml".
    if (fs::path(resourceName).has_extension()) return path;
    // Text resources are named without their extension; the first kind present wins.
    for (const char* ext : {".xml", ".txt", ".json", ".tmx"}) {
        std::error_code ec;
        if (fs::is_regular_file(path + ext, ec)) return path + ext;
    }
    // Nothing matched: the bare path goes back, and ReadFile then names it in its log line.
    return path;
}

std::optional<std::string> Resources::ReadText(const std::string& resourceName) {
    return ReadFile(AssetPath(resourceName));
}

}  // namespace hh
