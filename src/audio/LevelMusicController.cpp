#include "audio/LevelMusicController.h"

namespace hh {

void LevelMusicController::Init() {}

}  // namespace hh
