/*
 * Starts and stops the game's music and effects by sound id, behind two player switches and a mute
 * for full-screen ads. The named methods are thin wrappers that hand a fixed id to one of four
 * gates: PlayMusic, PlayKeptMusic, PlayEffect or PlayEffectOnce. Stopping passes no gate, so a
 * sound can be ended whatever the switches say. Lobby and in-game music also share one handle,
 * aoBGM, which pausing and resuming act on. Force_Start has to run before the gates reflect the
 * player's saved switches.
 */
#include "shell/sound/AudioPlay_Manager.h"

#include "data/Preference_Manager.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "shell/Core.h"
#include "shell/SceneManager.h"

using engine::Audio;

namespace {
// These three ids are each used by a play and a stop method. Sharing the constant keeps the pair
// on the same sound.
constexpr std::string_view kTitleBGM = "wb2_bgm_loader";
constexpr std::string_view kLobbyBGM = "wb2_LobbyBGM";
constexpr std::string_view kInGameBGM = "wb2_InGame_BGM";

using SceneType = Wimbro2::GameStart::SceneManager::SceneType;

// The scene shown now, as the scene manager has it (the start-up scene when there is none).
SceneType ShownScene() {
  // Without a scene manager the answer is GameStart, which the mute methods send to their default
  // branch, so no music is stopped or started.
  auto* scenes = Core::sceneManager();
  return scenes ? scenes->currentSceneType : SceneType::GameStart;
}
}  // namespace

void AudioPlay_Manager::Start() { Force_Start(); }

// Loads the saved switches into both places that hold them: StaticSet, and the isEffect and
// isMusic flags that the gates here read. The setters below write the same pairs, and a change to
// one place alone would let the two disagree.
void AudioPlay_Manager::Force_Start() {
  StaticSet::IS_EFFECT_SOUND = Preference_Manager::GetEffectSound();
  StaticSet::IS_MUSIC_SOUND = Preference_Manager::GetBGMSound();
  isEffect = StaticSet::IS_EFFECT_SOUND;
  isMusic = StaticSet::IS_MUSIC_SOUND;
}

// Updates both live copies and saves the choice as 1 or 0. An effect that is already sounding runs
// on, since the flag is only read when a sound is about to start.
void AudioPlay_Manager::SetEffectSwitch(bool on) {
  StaticSet::IS_EFFECT_SOUND = on;
  isEffect = on;
  Preference_Manager::SetEffectSound(on ? 1 : 0);
}

// Decides later starts only: music that plays now is not stopped, and none is started when the
// switch goes on. A caller that wants an immediate change has to call the stop or play method as
// well.
void AudioPlay_Manager::SetMusicSwitch(bool on) {
  StaticSet::IS_MUSIC_SOUND = on;
  isMusic = on;
  Preference_Manager::SetBGMSound(on ? 1 : 0);
}

// Closes the gate for new sounds and stops the music of the scene shown. Calls are counted, so
// each one needs its own EndFullScreenMute.
void AudioPlay_Manager::BeginFullScreenMute() {
  // Only the step from 0 to 1 stops music. With two overlapping ads the count goes 1, 2, 1, 0: the
  // second begin returns here, and the music comes back at the last end.
  if (++fullScreenMutes > 1) return;
  switch (ShownScene()) {
    case SceneType::WorldMap:
      Lobby_BGM_Stop();
      break;
    case SceneType::GamePlay:
      // The fever tracks are stopped one by one by id, because PlayMusic keeps no handle to them.
      // Stopping them all spares this code from knowing which fever is running.
      InGame_BGM_Stop();
      InGame_Fever1_BGM_Stop();
      InGame_Fever1_Eff_BGM_Stop();
      InGame_Fever2_BGM_Stop();
      InGame_Fever2_Eff_BGM_Stop();
      break;
    // In the remaining scenes no music is stopped; the raised count alone holds back new sounds.
    default:
      break;
  }
}

// Takes one mute back and, at the last one, starts the music of the scene shown at that moment. If
// an ad began over the world map and ended in play, the in-game music starts and not the lobby's.
void AudioPlay_Manager::EndFullScreenMute() {
  // An unmatched end must not take the count below zero: from -1 the next begin would reach only
  // 0, and the gate would stay open during that ad.
  if (fullScreenMutes <= 0) {
    engine::Log::Warning("sound: a full-screen ad ended that never started; the gate stays open");
    return;
  }
  // The count falls before any restart, because PlayKeptMusic starts nothing while
  // IsFullScreenMuted holds.
  if (--fullScreenMutes > 0) return;
  switch (ShownScene()) {
    case SceneType::WorldMap:
      Lobby_BGM_Play();
      break;
    case SceneType::GamePlay:
      // Only the basic in-game track returns. Fever music that was cut off has to be started again
      // by its own methods.
      InGame_BGM_Play();
      break;
    default:
      break;
  }
}

// For tracks whose handle is not kept: they can be stopped by id, but BGM_Pause does not reach
// them. A start refused here is dropped and not made up for later.
void AudioPlay_Manager::PlayMusic(std::string_view id) {
  if (isMusic && !IsFullScreenMuted()) Audio::Play(id);
}

// Starts a track and keeps its handle in aoBGM for pausing and resuming. When music is off or
// muted it returns before touching the handle.
void AudioPlay_Manager::PlayKeptMusic(std::string_view id) {
  if (!isMusic || IsFullScreenMuted()) return;
  // Both tests are needed: the same id that has stopped must start again, and a different id must
  // replace the one held. Entering the lobby twice thus leaves the running track at its position.
  if (aoBGM.IsPlaying() && aoBGM.id() == id) return;  // already plays: not restarted
  aoBGM = Audio::Play(id);
}

// Asks for a new play on every call, so quick repeats of one id are not filtered out.
void AudioPlay_Manager::PlayEffect(std::string_view id) {
  if (isEffect && !IsFullScreenMuted()) Audio::Play(id);
}

// The test goes by id and not by caller: while a sound with this id is playing, whoever started
// it, further requests are dropped and not queued.
void AudioPlay_Manager::PlayEffectOnce(std::string_view id) {
  if (isEffect && !IsFullScreenMuted() && !Audio::IsPlaying(id)) Audio::Play(id);
}

// Reaches only the track held in aoBGM, that is, lobby or in-game music. After a stop the handle
// is empty and the call does nothing.
void AudioPlay_Manager::BGM_Pause() {
  if (aoBGM) aoBGM.Pause();
}

// Resumes the held track without consulting the music switch or the mute, as it starts no new
// sound.
void AudioPlay_Manager::BGM_Unpause() {
  if (aoBGM) aoBGM.Resume();
}

// Does not go through PlayKeptMusic, so pausing leaves the title track alone and a second call
// requests it again.
void AudioPlay_Manager::Title_BGM_Play() { PlayMusic(kTitleBGM); }
void AudioPlay_Manager::Title_BGM_Stop() { Audio::Stop(kTitleBGM); }

void AudioPlay_Manager::Lobby_BGM_Play() {
  // The title track is outside aoBGM, so replacing the handle would not end it; it is stopped by
  // id before the lobby track starts. This happens even when music is switched off.
  Title_BGM_Stop();
  PlayKeptMusic(kLobbyBGM);
}

void AudioPlay_Manager::Lobby_BGM_Stop() {
  Audio::Stop(kLobbyBGM);
  // Emptying the handle keeps a later BGM_Pause or BGM_Unpause from acting on a track that has
  // been stopped.
  aoBGM = {};
}

void AudioPlay_Manager::InGame_BGM_Play() { PlayKeptMusic(kInGameBGM); }

void AudioPlay_Manager::InGame_BGM_Stop() {
  Audio::Stop(kInGameBGM);
  aoBGM = {};
}

// Each fever id is written out twice, in the play and in the stop method. They have to be changed
// together, or the stop would miss the running track.
void AudioPlay_Manager::InGame_Fever1_BGM_Play() { PlayMusic("wb2_BGM_Fever_1"); }
void AudioPlay_Manager::InGame_Fever1_BGM_Stop() { Audio::Stop("wb2_BGM_Fever_1"); }
void AudioPlay_Manager::InGame_Fever2_BGM_Play() { PlayMusic("wb2_BGM_Fever_2"); }
void AudioPlay_Manager::InGame_Fever2_BGM_Stop() { Audio::Stop("wb2_BGM_Fever_2"); }
// Despite the "Eff" in the name, this layer passes the music gate: it follows the music switch and
// not the effect switch.
void AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play() { PlayMusic("wb2_Fever_Effect_Bg_1"); }
void AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop() { Audio::Stop("wb2_Fever_Effect_Bg_1"); }
void AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play() { PlayMusic("wb2_Fever_Effect_Bg_2"); }
void AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop() { Audio::Stop("wb2_Fever_Effect_Bg_2"); }
void AudioPlay_Manager::InGame_BuyItemRequest_BGM_Play() { PlayMusic("Wb2_BuyItemRequest_Bgm"); }
void AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop() { Audio::Stop("Wb2_BuyItemRequest_Bgm"); }

// For callers that hold a sound id as data. This one drops a request while the same id still
// plays; EffectSoundPlayduplicable lets repeats through.
void AudioPlay_Manager::EffectSoundPlay(std::string_view effectName) { PlayEffectOnce(effectName); }
void AudioPlay_Manager::EffectSoundPlayduplicable(std::string_view effectName) { PlayEffect(effectName); }

// Effects.
void AudioPlay_Manager::InGame_Clear_Play() { PlayEffect("wb2_Clear_Loop"); }
// The one effect here with a stop of its own. It goes by id and skips the effect gate, so the
// sound can be ended even if effects were switched off while it played.
void AudioPlay_Manager::InGame_Clear_Stop() { engine::Audio::Stop("wb2_Clear_Loop"); }
// From here down to the logo sound, each wrapper passes one id to PlayEffect: silent when effects
// are off or an ad mutes the game, and with no handle for the caller. Ids are handed on letter for
// letter, so tidying the spelling or case of one would request a different sound.
void AudioPlay_Manager::InGame_RetrySpin_Play() { PlayEffect("wb2m_sfx_ingame_retry_spin"); }
void AudioPlay_Manager::InGame_Play_Acorn_1() { PlayEffect("wb2_acorn_1"); }
void AudioPlay_Manager::InGame_Play_Acorn_2() { PlayEffect("wb2_acorn_2"); }
void AudioPlay_Manager::InGame_Play_Acorn_3() { PlayEffect("wb2_acorn_3"); }
void AudioPlay_Manager::InGame_Play_Acorn_4() { PlayEffect("wb2_acorn_4"); }
void AudioPlay_Manager::InGame_Play_BonusBubble_Time() { PlayEffect("wb2_BonusBubble_Time"); }
void AudioPlay_Manager::InGame_Play_Bubble_Adhere() { PlayEffect("wb2_Bubble_adhere"); }
void AudioPlay_Manager::InGame_Play_Bubble_Change() { PlayEffect("wb2_Bubble_Chage"); }
void AudioPlay_Manager::InGame_Play_Bubble_Collision() { PlayEffect("wb2_Bubble_Collision"); }
// The three combo sounds are separate methods with no shared counter; the caller decides which
// step is due.
void AudioPlay_Manager::InGame_Play_Bubble_Combo_1() { PlayEffect("wb2_Bubble_Combo1"); }
void AudioPlay_Manager::InGame_Play_Bubble_Combo_2() { PlayEffect("wb2_Bubble_Combo2"); }
void AudioPlay_Manager::InGame_Play_Bubble_Combo_3() { PlayEffect("wb2_Bubble_Combo3"); }
void AudioPlay_Manager::InGame_Play_Bubble_Destroy() { PlayEffect("wb2_Bubble_Destroy"); }
void AudioPlay_Manager::InGame_Play_Bubble_Shoot() { PlayEffect("wb2_Bubble_Shoot"); }
void AudioPlay_Manager::InGame_Play_Clear_Finale() { PlayEffect("wb2_Clear_Finale"); }
void AudioPlay_Manager::InGame_Play_GameFailPopupClose() { PlayEffect("wb2_GameFailPopupClose"); }
void AudioPlay_Manager::InGame_Play_GameModePopup() { PlayEffect("wb2_GameModePopup"); }
void AudioPlay_Manager::InGame_Play_Get_Bee() { PlayEffect("wb2_Get_Bee"); }
void AudioPlay_Manager::InGame_Play_Get_Star() { PlayEffect("wb2_Get_Star"); }
void AudioPlay_Manager::InGame_Play_Get_Star_Get() { PlayEffect("wb2_Get_Star_Get"); }
void AudioPlay_Manager::InGame_Play_IntoPot() { PlayEffect("wb2_IntoPot"); }
void AudioPlay_Manager::InGame_Play_Item_Hammer() { PlayEffect("wb2_Item_Hammer"); }
void AudioPlay_Manager::InGame_Play_Item_LongGuide() { PlayEffect("wb2_Item_LongGuide"); }
void AudioPlay_Manager::InGame_Play_Item_Rainbow() { PlayEffect("wb2_Item_Rainbow"); }
void AudioPlay_Manager::InGame_Play_Item_Fireball() { PlayEffect("wb2_Item_Fireball"); }
void AudioPlay_Manager::InGame_Play_Item_Fireball_Shoot() { PlayEffect("wb2_item_fireballshoot"); }
void AudioPlay_Manager::InGame_Play_Item_Swatter() { PlayEffect("wb2_Item_Swatter"); }
void AudioPlay_Manager::InGame_Play_Item_Rainbow_Bomb() { PlayEffect("wb2_Item_Rainbow_Bomb"); }
void AudioPlay_Manager::InGame_Play_Make_acorn() { PlayEffect("wb2_Make_acorn"); }
void AudioPlay_Manager::InGame_Play_Pot_Close() { PlayEffect("wb2_Pot_Close"); }
void AudioPlay_Manager::InGame_Play_Pot_Open() { PlayEffect("wb2_Pot_Open"); }
void AudioPlay_Manager::InGame_Play_Target_Get() { PlayEffect("wb2_Target_Get"); }
void AudioPlay_Manager::LastFire_Before() { PlayEffect("wb2_before_ClearBomb"); }
void AudioPlay_Manager::LastFire_After() { PlayEffect("wb2_after_ClearBomb"); }
void AudioPlay_Manager::Plus_5Move() { PlayEffect("wb2_plus5move"); }

// Combo calls exist for 3, 5, 6, 7, 9, 10, 12, 15, 18 and 20 only. A combo of 4 or 8 has no
// method, so the caller must map its count to one of these or stay silent.
void AudioPlay_Manager::InGame_Combo_3() { PlayEffect("wb2_3combo_great"); }
void AudioPlay_Manager::InGame_Combo_5() { PlayEffect("wb2_5combo_amazing"); }
void AudioPlay_Manager::InGame_Combo_6() { PlayEffect("wb2_6combo_wimbrofever"); }
void AudioPlay_Manager::InGame_Combo_7() { PlayEffect("wb2_7combo_perfect"); }
void AudioPlay_Manager::InGame_Combo_9() { PlayEffect("wb2_9combo_fantastic"); }
void AudioPlay_Manager::InGame_Combo_10() { PlayEffect("wb2_10combo_superwimbrofever"); }
void AudioPlay_Manager::InGame_Combo_12() { PlayEffect("wb2_12combo_awesome"); }
void AudioPlay_Manager::InGame_Combo_15() { PlayEffect("wb2_15combo_terrific"); }
void AudioPlay_Manager::InGame_Combo_18() { PlayEffect("wb2_18combo_geninus"); }
void AudioPlay_Manager::InGame_Combo_20() { PlayEffect("wb2_20combo_wimbrotastic"); }

void AudioPlay_Manager::InGame_Play_Beetle_Appear() { PlayEffect("wb2_Beetle_Appear"); }
void AudioPlay_Manager::InGame_Play_Beetle_Hit() { PlayEffect("wb2_Beetle_Hit"); }
void AudioPlay_Manager::InGame_Play_Beetle_Disappear() { PlayEffect("wb2_Beetle_Disappear"); }
void AudioPlay_Manager::InGame_Play_Fly_Appear() { PlayEffect("wb2_Fly_Appear"); }
void AudioPlay_Manager::InGame_Play_Fly_Hit() { PlayEffect("wb2_Fly_Hit"); }
void AudioPlay_Manager::InGame_Play_Queen_Swing() { PlayEffect("wb2_Queen_Swing"); }
void AudioPlay_Manager::InGame_Play_Queen_Translate() { PlayEffect("wb2_Queen_Translate"); }
void AudioPlay_Manager::Ant_Appear() { PlayEffect("wb2_ant_start"); }
void AudioPlay_Manager::Ant_DisAppear() { PlayEffect("wb2_ant_end"); }
void AudioPlay_Manager::Scorpion_Appear() { PlayEffect("wb2_scorpion_start"); }
void AudioPlay_Manager::Scorpion_Hit() { PlayEffect("wb2_scorpion_hit"); }
void AudioPlay_Manager::Scorpion_Move() { PlayEffect("wb2_scorpion_move"); }
void AudioPlay_Manager::Scorpion_DisAppear() { PlayEffect("wb2_scorpion_end"); }
void AudioPlay_Manager::Mosquito_Appear() { PlayEffect("wb2_mosquito_appear"); }
void AudioPlay_Manager::Mosquito_Die() { PlayEffect("wb2_mosquito_die"); }
void AudioPlay_Manager::Mosquito_End() { PlayEffect("wb2_mosquito_end"); }
// Not limited to one at a time: a caller that repeats this while the sound still runs requests it
// again.
void AudioPlay_Manager::Mosquito_Idle() { PlayEffect("wb2_mosquito_idle"); }
void AudioPlay_Manager::Cicada_Appear() { PlayEffect("wb2_cicada_start"); }
void AudioPlay_Manager::Cicada_DisAppear() { PlayEffect("wb2_cicada_end"); }
void AudioPlay_Manager::Ladybug_Appear() { PlayEffect("wb2_ladybug_start"); }
void AudioPlay_Manager::Ladybug_DisAppear() { PlayEffect("wb2_ladybug_end"); }
void AudioPlay_Manager::DungBeetle_Appear() { PlayEffect("wb2_DungBeetle_Appear"); }
void AudioPlay_Manager::DungBeetle_DisAppear() { PlayEffect("wb2_DungBeetle_Disappear"); }
void AudioPlay_Manager::DungBeetle_DungStart() { PlayEffect("wb2_DungBeetle_Make"); }
void AudioPlay_Manager::DungBeetle_Die() { PlayEffect("wb2_DungBeetle_Die"); }
void AudioPlay_Manager::Mite_Appear() { PlayEffect("wb2_Mite_Count"); }
void AudioPlay_Manager::Mite_Count() { PlayEffect("wb2_Mite_Count"); }
void AudioPlay_Manager::Mite_Die() { PlayEffect("wb2_Mite_Die"); }
void AudioPlay_Manager::Mite_MiteBlack() { PlayEffect("wb2_Mite_Black"); }
void AudioPlay_Manager::FireFly_Appear() { PlayEffect("wb2_FireFly_Appear"); }
void AudioPlay_Manager::FireFly_ChangeColor() { PlayEffect("wb2_FireFly_ChangeColor"); }
void AudioPlay_Manager::FireFly_Die() { PlayEffect("wb2_FireFly_Die"); }
void AudioPlay_Manager::Ice_Appear() { PlayEffect("wb2_Ice_Make"); }
void AudioPlay_Manager::Brokenstone_Destroy() { PlayEffect("wb2_brokenstone_destroy"); }
void AudioPlay_Manager::Butterfly_Appear() { PlayEffect("wb2_butterfly_appear"); }
void AudioPlay_Manager::Butterfly_DisAppear() { PlayEffect("wb2_butterfly_disappear"); }
void AudioPlay_Manager::Flybug_Appear() { PlayEffect("wb2_flybug_appear"); }
void AudioPlay_Manager::Flybug_DisAppear() { PlayEffect("wb2_flybug_disappear"); }
void AudioPlay_Manager::Larva_Appear() { PlayEffect("wb2_larva_appear"); }
void AudioPlay_Manager::Larva_DisAppear() { PlayEffect("wb2_larva_disappear"); }
void AudioPlay_Manager::Spider_Appear() { PlayEffect("wb2_spider_appear"); }
void AudioPlay_Manager::Spider_DisAppear() { PlayEffect("wb2_spider_disappear"); }
void AudioPlay_Manager::Spike_Destroy() { PlayEffect("wb2_spikebubble_destroy"); }
void AudioPlay_Manager::Tornado_Destroy() { PlayEffect("wb2_tornado_hole"); }
void AudioPlay_Manager::Wooden_Destroy() { PlayEffect("wb2_wooden_destroy"); }
void AudioPlay_Manager::Dragonfly_Appear() { PlayEffect("wb2_dragonfly_appear"); }
void AudioPlay_Manager::Stinkbug_Appear() { PlayEffect("wb2_stinkbug_appear"); }
void AudioPlay_Manager::Stinkbug_Disappear() { PlayEffect("wb2_stinkbug_disappear"); }
void AudioPlay_Manager::Stinkbug_Attack() { PlayEffect("wb2_stinkbug_attack"); }
void AudioPlay_Manager::Smoke_Destroy() { PlayEffect("wb2_smoke_destroy"); }
void AudioPlay_Manager::InsectBug_Appear() { PlayEffect("wb2_insectbug_appear"); }
void AudioPlay_Manager::InsectBug_Die() { PlayEffect("wb2_insectbug_die"); }
void AudioPlay_Manager::InsectBug_Disappear() { PlayEffect("wb2_insectbug_disappear"); }
void AudioPlay_Manager::InsectBug_Move() { PlayEffect("wb2_insectbug_move"); }
void AudioPlay_Manager::Crystal_Change() { PlayEffect("wb2_crystal_change"); }
void AudioPlay_Manager::Crystal_Destroy() { PlayEffect("wb2_crystal_destroy"); }

// The popups call this just before they close. The sound belongs to the audio system and not to
// the popup, so closing does not take it away.
void AudioPlay_Manager::Btn_Click() { PlayEffect("wb2_MainClick"); }
void AudioPlay_Manager::Lobby_Play_ClosePopup() { PlayEffect("wb2_ClosePopup"); }
// The low-score popup plays this as a second sound, after Btn_Click at the tap and once the
// interstitial step has handed control back.
void AudioPlay_Manager::Lobby_Play_GamePlay_Click() { PlayEffect("wb2_GamePlay_Click"); }
void AudioPlay_Manager::Lobby_Play_PlayLevelBallOn() { PlayEffect("wb2_PlayLevelBallOn"); }
void AudioPlay_Manager::Lobby_Play_SendHeart() { PlayEffect("wb2_SendHeart"); }
void AudioPlay_Manager::Lobby_Play_ShowPopup() { PlayEffect("wb2_ShowPopup"); }
void AudioPlay_Manager::Lobby_Play_StageUnlock() { PlayEffect("wb2_StageUnlock"); }
void AudioPlay_Manager::Lobby_Token_Exchange() { PlayEffect("wb2m_sfx_lobby_token_exchage"); }
void AudioPlay_Manager::Lobby_HeartSpawn() { PlayEffect("wb2_heart_spawn"); }
void AudioPlay_Manager::Lobby_HeartDespawn() { PlayEffect("wb2_heart_despawn"); }
void AudioPlay_Manager::Lobby_HoneySpawn() { PlayEffect("wb2_honey_spawn"); }
void AudioPlay_Manager::Lobby_HoneyDespawn() { PlayEffect("wb2_honey_despawn"); }
void AudioPlay_Manager::Lobby_TokenSpawn() { PlayEffect("wb2_token_spawn"); }
void AudioPlay_Manager::Lobby_TokenDespawn() { PlayEffect("wb2_token_despawn"); }
void AudioPlay_Manager::Lobby_FriendsCathySpawn() { PlayEffect("wb2_friends_kathy_spawn"); }
void AudioPlay_Manager::Lobby_FriendsOscarSpawn() { PlayEffect("wb2_friends_oscar_spawn"); }
void AudioPlay_Manager::Lobby_FriendsSophiaSpawn() { PlayEffect("wb2_friends_sophia_spawn"); }
void AudioPlay_Manager::Lobby_FriendsSlide() { PlayEffect("wb2_friend_slide"); }

void AudioPlay_Manager::Logo_Play_Tarvello_Logo() { PlayEffect("tarvello_logo"); }

// Goes through PlayEffectOnce, so repeated calls while the warning still sounds do not stack it.
void AudioPlay_Manager::InGame_Remain5bubble() { PlayEffectOnce("wb2_Remain5Bubble"); }

// The friends' sounds are limited to one per id at a time. Different ids do not block each other,
// so an opening and a throw may overlap.
void AudioPlay_Manager::WimbroFriends_Kathy_Open() { PlayEffectOnce("wb2_friends_Kathy_Open"); }
void AudioPlay_Manager::WimbroFriends_Kathy_Throw() { PlayEffectOnce("wb2_friends_kathy_Throw"); }
void AudioPlay_Manager::WimbroFriends_Oscar_Open() { PlayEffectOnce("wb2_friends_Oscar_Open"); }
void AudioPlay_Manager::WimbroFriends_Oscar_Throw() { PlayEffectOnce("wb2_friends_Oscar_Throw"); }
void AudioPlay_Manager::WimbroFriends_OscarBomb() { PlayEffectOnce("wb2_friends_Oscar_Bomb"); }
void AudioPlay_Manager::WimbroFriends_PlusBall() { PlayEffectOnce("wb2_friends_PlusBall"); }
void AudioPlay_Manager::WimbroFriends_Sophia_Open() { PlayEffectOnce("wb2_friends_sophia_Open"); }
void AudioPlay_Manager::WimbroFriends_Sophia_Throw() { PlayEffectOnce("wb2_friends_sophia_Throw"); }
void AudioPlay_Manager::WimbroFriends_SophiaFeather() { PlayEffectOnce("wb2_friends_sophia_Feather"); }
