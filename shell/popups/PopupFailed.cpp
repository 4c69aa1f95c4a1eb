#include "shell/popups/PopupFailed.h"

void PopupFailed::Force_Start() {}
void PopupFailed::Click_Retry() {}
void PopupFailed::Click_Close() {}
void PopupFailed::RetryAfterInterstitial() {}
void PopupFailed::RetryCloseEvent() {}
void PopupFailed::CloseEvent() {}
void PopupFailed::TurnOnStuckPopup() {}
