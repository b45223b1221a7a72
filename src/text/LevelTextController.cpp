#include "text/LevelTextController.h"

namespace hh {

void LevelTextController::Init() {}

}  // namespace hh
