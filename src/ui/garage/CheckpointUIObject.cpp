/*
 * Colours a map pin once its section is reached, at once or by a tween, and turns a tap on it into
 * the choice of the next section to drive. A tap stores the choice in GameData first and then
 * brings the menu and the map marker in line with it.
 */
#include "ui/garage/CheckpointUIObject.h"

#include "audio/MenuMusicController.h"
#include "core/GameData.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIImage.h"
#include "ui/garage/MapController.h"
#include "ui/garage/MenuController.h"

namespace hh {

void CheckpointUIObject::SetCheckpoint() {
    if (!isStatic && checkpointImage) checkpointImage->SetColor(checkpointColor);
}

void CheckpointUIObject::AnimateCheckPoint() {
    if (isStatic || !checkpointImage) return;
    UIImage* image = checkpointImage;
    TweenService::Instance()
        .To([image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, checkpointColor,
            kColourSeconds)
        .SetTarget(image)
        .SetLink(image->AliveToken());
}

void CheckpointUIObject::OnClick() {
    // Sections are chosen freely only once the whole route has been driven.
    if (isStatic || !GameData::IsGameFinished()) return;
    if (menuController && menuController->musicController) menuController->musicController->PlayClickSound();
    // Stage, section and car change together or not at all.
    auto choice = GameData::WriteTogether();
    GameData::SetActualLevelId(stageId);
    GameData::SetActualSectionId(sectionId);
    GameData::SetActualCarIndex(stageId - 1);
    // SetActualCar and SetStageName read the choice back from GameData, so the setters have to
    // come first.
    if (menuController) {
        menuController->SetActualCar();
        menuController->SetUpgradePanels();
        menuController->SetStageName();
    }
    if (mapController) {
        mapController->SetPositionMarkerText(stageId, sectionId);
        // For 4-1 the section index is 9, and the two bends before it put its pin at route point
        // 11.
        mapController->SetPostionMarker(MapController::RouteIndex(MapController::SectionIndex(stageId, sectionId)));
    }
}

}  // namespace hh
