#pragma once

// Every key of the settings store, in one place. Encodings are those of PrefsCodec.
namespace hh::SaveKeys {

inline constexpr char kActualStageId[] = "actualStageId";          // int, 1-based stage (field actualLevelId)
inline constexpr char kActualSectionId[] = "actualSectionId";      // int, 1 to 3
inline constexpr char kActualCarIndex[] = "actualCarIndex";        // int, 0 to 5
inline constexpr char kUnlockedCars[] = "unlockedCars";            // bool array of 6
inline constexpr char kCarPrefix[] = "car";                        // + car index: int array of 8 upgrade levels
inline constexpr char kBestResults[] = "bestResults";              // float array of 54
inline constexpr char kIsMusicEnabled[] = "isMusicEnabled";        // boolean
inline constexpr char kIsSoundsEnabled[] = "isSoundsEnabled";      // boolean
inline constexpr char kShowTutorial[] = "showTutorial";            // boolean
inline constexpr char kShowIntro[] = "showIntro";                  // boolean
inline constexpr char kShowOutro[] = "showOutro";                  // boolean
inline constexpr char kIsGameFinished[] = "isGameFinished";        // boolean
inline constexpr char kCoins[] = "coins";                          // int, the coin balance (CoinManager)
inline constexpr char kLanguageIdx[] = "languageIdx";              // int, the chosen language
inline constexpr char kShowTurboTutorial[] = "showTurboTutorial";  // boolean, turbo hint due in the next run
inline constexpr char kFullScreen[] = "fullScreen";                // boolean, the window fills the screen
inline constexpr char kControls[] = "controls";                    // text, key and controller bindings (InputBindings)
inline constexpr char kIsGhostEnabled[] = "isGhostEnabled";        // boolean, the ghost of the best run is drawn
// The ghosts themselves are not keys: they are rows of their own table, named by BestRuns::GhostName.

}  // namespace hh::SaveKeys
