/*
 * Maps each player setting to an integer preference under a fixed or per-level key. The tutorial
 * and sound setters also flush the preferences, while the fail, item and heart setters do not. The
 * boolean getters compare with 1, so any other stored number reads as false.
 */
#include "data/Preference_Manager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {
// A failed write is only logged; the setters return nothing, so their callers cannot tell.
void Flush() {
  if (!engine::Prefs::Save()) engine::Log::Error("preferences could not be written to " + engine::Prefs::file().string());
}
}  // namespace

void Preference_Manager::SetTutorialView(int32_t level, int32_t isview) {
  engine::Prefs::SetInt(TutorialKey(level), isview);
  Flush();
}
// The default 0 makes an untouched level read as not seen.
bool Preference_Manager::GetTutorialView(int32_t level) { return engine::Prefs::GetInt(TutorialKey(level), 0) == 1; }

void Preference_Manager::SetEffectSound(int32_t isEffect) {
  engine::Prefs::SetInt("isEffect", isEffect);
  Flush();
}
bool Preference_Manager::GetEffectSound() { return engine::Prefs::GetInt("isEffect", 1) == 1; }

void Preference_Manager::SetBGMSound(int32_t isBGM) {
  engine::Prefs::SetInt("isBGM", isBGM);
  Flush();
}
bool Preference_Manager::GetBGMSound() { return engine::Prefs::GetInt("isBGM", 1) == 1; }

void Preference_Manager::SetFailCount(int32_t failCount) { engine::Prefs::SetInt("failCount", failCount); }
int32_t Preference_Manager::GetFailCount() { return engine::Prefs::GetInt("failCount", 0); }

void Preference_Manager::SetInsertItem(int32_t level, int32_t isused) {
  engine::Prefs::SetInt(InsertItemKey(level), isused);
}
bool Preference_Manager::GetInsertItem(int32_t level) { return engine::Prefs::GetInt(InsertItemKey(level), 0) == 1; }

void Preference_Manager::SetHeartCount(int32_t heartCount) { engine::Prefs::SetInt("HeartCount", heartCount); }
int32_t Preference_Manager::GetHeartCount() { return engine::Prefs::GetInt("HeartCount", 0); }
