/*
 * Sets the two child pictures to opposite states; a null toggle or a missing child is skipped.
 */
#include "core/SwitchPictures.h"

#include "platform/engine/GameObject.h"

void ShowSwitchPictures(Transform* toggle, bool on) {
    if (!toggle) return;
    if (Transform* onPicture = toggle->GetChild(0)) onPicture->gameObject()->SetActive(on);
    if (Transform* offPicture = toggle->GetChild(1)) offPicture->gameObject()->SetActive(!on);
}
