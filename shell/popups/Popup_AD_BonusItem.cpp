/*
 * Gives the watch-ad click an empty handler, so it changes no state.
 */
#include "shell/popups/Popup_AD_BonusItem.h"

void Popup_AD_BonusItem::OnClickShowAD() {}
