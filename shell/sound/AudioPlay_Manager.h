#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/audio/Audio.h"

/// The game's one door to sound: one static operation per named sound over the audio toolkit, under
/// two switches, music (`isMusic`) and effects (`isEffect`). A play operation plays nothing while its
/// switch is off; a stop operation stops its sound whatever the switches say. The lobby and in-game
/// music keep one handle (`aoBGM`) so that a running music is not restarted. As a component (placed
/// in the start-up scene) it reloads the switches from the preferences when it starts.
/// Main thread only.
class AudioPlay_Manager : public engine::Component {
 public:
  /// Music switch: music operations play nothing while it is false.
  static inline bool isMusic = true;
  /// Effect switch: effect operations play nothing while it is false.
  static inline bool isEffect = true;
  /// The lobby or in-game music started last (empty once stopped through its stop operation).
  static inline engine::AudioHandle aoBGM;
  /// How many full-screen ads run now. While above zero every play operation plays nothing, whatever
  /// the switches say; the switches themselves (and the stored preferences) keep the player's choice.
  static inline int fullScreenMutes = 0;

  /// A full-screen ad starts: closes the sound gate. The first one stops the music of the scene shown
  /// (the lobby music on the world map; the in-game music, both fever musics and both fever beds in
  /// play). Neither the switches nor the preferences change, so a run killed during the ad keeps them.
  static void BeginFullScreenMute();
  /// A full-screen ad ended. When it was the last one running the gate opens and, if the music switch
  /// is on, the scene shown gets its music back (lobby or in-game). An end without a start is ignored.
  static void EndFullScreenMute();
  /// True while at least one full-screen ad runs.
  static bool IsFullScreenMuted() { return fullScreenMutes > 0; }

  /// Reloads the switches from the saved preferences ("isEffect", "isBGM") into StaticSet's
  /// IS_EFFECT_SOUND and IS_MUSIC_SOUND and then into isEffect and isMusic. Starts and stops nothing;
  /// the full-screen gate stays as it is.
  static void Force_Start();
  /// Stores the effect switch everywhere it lives: StaticSet::IS_EFFECT_SOUND, `isEffect` and the
  /// saved preference (written out at once). Starts and stops nothing.
  static void SetEffectSwitch(bool on);
  /// Stores the music switch: StaticSet::IS_MUSIC_SOUND, `isMusic` and the saved preference (written
  /// out at once). Starts and stops nothing: the caller stops or starts the music that should change.
  static void SetMusicSwitch(bool on);

  /// Pause or resume the music held in `aoBGM`; nothing when there is none.
  static void BGM_Pause();
  static void BGM_Unpause();

  // Music. The lobby and in-game music are not restarted while `aoBGM` still plays that music; their
  // stop operations forget `aoBGM`, so the next play starts anew. The other tracks keep no handle.

  /// The title music "wb2_bgm_loader".
  static void Title_BGM_Play();
  static void Title_BGM_Stop();
  /// Stops the title music (whatever the switch), then plays "wb2_LobbyBGM" unless it already plays.
  static void Lobby_BGM_Play();
  /// Stops "wb2_LobbyBGM" and forgets `aoBGM`.
  static void Lobby_BGM_Stop();
  /// Plays "wb2_InGame_BGM" unless it already plays.
  static void InGame_BGM_Play();
  /// Stops "wb2_InGame_BGM" and forgets `aoBGM`.
  static void InGame_BGM_Stop();
  static void InGame_Fever1_BGM_Play();  ///< "wb2_BGM_Fever_1"
  static void InGame_Fever1_BGM_Stop();
  static void InGame_Fever2_BGM_Play();  ///< "wb2_BGM_Fever_2"
  static void InGame_Fever2_BGM_Stop();
  static void InGame_Fever1_Eff_BGM_Play();  ///< "wb2_Fever_Effect_Bg_1"
  static void InGame_Fever1_Eff_BGM_Stop();
  static void InGame_Fever2_Eff_BGM_Play();  ///< "wb2_Fever_Effect_Bg_2"
  static void InGame_Fever2_Eff_BGM_Stop();
  static void InGame_BuyItemRequest_BGM_Play();  ///< "Wb2_BuyItemRequest_Bgm"
  static void InGame_BuyItemRequest_BGM_Stop();

  // Effects: each plays its id while `isEffect` is set, even when the id already plays.

  // Stage and bubbles.
  /// The stage-clear jingle "wb2_Clear_Loop", which loops until InGame_Clear_Stop.
  static void InGame_Clear_Play();
  /// Stops "wb2_Clear_Loop", whatever the switches say.
  static void InGame_Clear_Stop();
  static void InGame_RetrySpin_Play();  ///< "wb2m_sfx_ingame_retry_spin"
  static void InGame_Play_Acorn_1();  ///< "wb2_acorn_1"
  static void InGame_Play_Acorn_2();  ///< "wb2_acorn_2"
  static void InGame_Play_Acorn_3();  ///< "wb2_acorn_3"
  static void InGame_Play_Acorn_4();  ///< "wb2_acorn_4"
  static void InGame_Play_BonusBubble_Time();  ///< "wb2_BonusBubble_Time"
  static void InGame_Play_Bubble_Adhere();  ///< "wb2_Bubble_adhere"
  static void InGame_Play_Bubble_Change();  ///< "wb2_Bubble_Chage"
  static void InGame_Play_Bubble_Collision();  ///< "wb2_Bubble_Collision"
  static void InGame_Play_Bubble_Combo_1();  ///< "wb2_Bubble_Combo1"
  static void InGame_Play_Bubble_Combo_2();  ///< "wb2_Bubble_Combo2"
  static void InGame_Play_Bubble_Combo_3();  ///< "wb2_Bubble_Combo3"
  static void InGame_Play_Bubble_Destroy();  ///< "wb2_Bubble_Destroy"
  static void InGame_Play_Bubble_Shoot();  ///< "wb2_Bubble_Shoot"
  static void InGame_Play_Clear_Finale();  ///< "wb2_Clear_Finale"
  static void InGame_Play_GameFailPopupClose();  ///< "wb2_GameFailPopupClose"
  static void InGame_Play_GameModePopup();  ///< "wb2_GameModePopup"
  static void InGame_Play_Get_Bee();  ///< "wb2_Get_Bee"
  static void InGame_Play_Get_Star();  ///< "wb2_Get_Star"
  static void InGame_Play_Get_Star_Get();  ///< "wb2_Get_Star_Get"
  static void InGame_Play_IntoPot();  ///< "wb2_IntoPot"
  static void InGame_Play_Item_Hammer();  ///< "wb2_Item_Hammer"
  static void InGame_Play_Item_LongGuide();  ///< "wb2_Item_LongGuide"
  static void InGame_Play_Item_Rainbow();  ///< "wb2_Item_Rainbow"
  static void InGame_Play_Item_Fireball();  ///< "wb2_Item_Fireball"
  static void InGame_Play_Item_Fireball_Shoot();  ///< "wb2_item_fireballshoot"
  static void InGame_Play_Item_Swatter();  ///< "wb2_Item_Swatter"
  static void InGame_Play_Item_Rainbow_Bomb();  ///< "wb2_Item_Rainbow_Bomb"
  static void InGame_Play_Make_acorn();  ///< "wb2_Make_acorn"
  static void InGame_Play_Pot_Close();  ///< "wb2_Pot_Close"
  static void InGame_Play_Pot_Open();  ///< "wb2_Pot_Open"
  static void InGame_Play_Target_Get();  ///< "wb2_Target_Get"
  static void LastFire_Before();  ///< "wb2_before_ClearBomb"
  static void LastFire_After();  ///< "wb2_after_ClearBomb"
  static void Plus_5Move();  ///< "wb2_plus5move"

  // Combo shouts.
  static void InGame_Combo_3();  ///< "wb2_3combo_great"
  static void InGame_Combo_5();  ///< "wb2_5combo_amazing"
  static void InGame_Combo_6();  ///< "wb2_6combo_wimbrofever"
  static void InGame_Combo_7();  ///< "wb2_7combo_perfect"
  static void InGame_Combo_9();  ///< "wb2_9combo_fantastic"
  static void InGame_Combo_10();  ///< "wb2_10combo_superwimbrofever"
  static void InGame_Combo_12();  ///< "wb2_12combo_awesome"
  static void InGame_Combo_15();  ///< "wb2_15combo_terrific"
  static void InGame_Combo_18();  ///< "wb2_18combo_geninus"
  static void InGame_Combo_20();  ///< "wb2_20combo_wimbrotastic"

  // Insects, obstacles and the queen.
  static void InGame_Play_Beetle_Appear();  ///< "wb2_Beetle_Appear"
  static void InGame_Play_Beetle_Hit();  ///< "wb2_Beetle_Hit"
  static void InGame_Play_Beetle_Disappear();  ///< "wb2_Beetle_Disappear"
  static void InGame_Play_Fly_Appear();  ///< "wb2_Fly_Appear"
  static void InGame_Play_Fly_Hit();  ///< "wb2_Fly_Hit"
  static void InGame_Play_Queen_Swing();  ///< "wb2_Queen_Swing"
  static void InGame_Play_Queen_Translate();  ///< "wb2_Queen_Translate"
  static void Ant_Appear();  ///< "wb2_ant_start"
  static void Ant_DisAppear();  ///< "wb2_ant_end"
  static void Scorpion_Appear();  ///< "wb2_scorpion_start"
  static void Scorpion_Hit();  ///< "wb2_scorpion_hit"
  static void Scorpion_Move();  ///< "wb2_scorpion_move"
  static void Scorpion_DisAppear();  ///< "wb2_scorpion_end"
  static void Mosquito_Appear();  ///< "wb2_mosquito_appear"
  static void Mosquito_Die();  ///< "wb2_mosquito_die"
  static void Mosquito_End();  ///< "wb2_mosquito_end"
  static void Mosquito_Idle();  ///< "wb2_mosquito_idle"
  static void Cicada_Appear();  ///< "wb2_cicada_start"
  static void Cicada_DisAppear();  ///< "wb2_cicada_end"
  static void Ladybug_Appear();  ///< "wb2_ladybug_start"
  static void Ladybug_DisAppear();  ///< "wb2_ladybug_end"
  static void DungBeetle_Appear();  ///< "wb2_DungBeetle_Appear"
  static void DungBeetle_DisAppear();  ///< "wb2_DungBeetle_Disappear"
  static void DungBeetle_DungStart();  ///< "wb2_DungBeetle_Make"
  static void DungBeetle_Die();  ///< "wb2_DungBeetle_Die"
  static void Mite_Appear();  ///< "wb2_Mite_Count"
  static void Mite_Count();  ///< "wb2_Mite_Count"
  static void Mite_Die();  ///< "wb2_Mite_Die"
  static void Mite_MiteBlack();  ///< "wb2_Mite_Black"
  static void FireFly_Appear();  ///< "wb2_FireFly_Appear"
  static void FireFly_ChangeColor();  ///< "wb2_FireFly_ChangeColor"
  static void FireFly_Die();  ///< "wb2_FireFly_Die"
  static void Ice_Appear();  ///< "wb2_Ice_Make"
  static void Brokenstone_Destroy();  ///< "wb2_brokenstone_destroy"
  static void Butterfly_Appear();  ///< "wb2_butterfly_appear"
  static void Butterfly_DisAppear();  ///< "wb2_butterfly_disappear"
  static void Flybug_Appear();  ///< "wb2_flybug_appear"
  static void Flybug_DisAppear();  ///< "wb2_flybug_disappear"
  static void Larva_Appear();  ///< "wb2_larva_appear"
  static void Larva_DisAppear();  ///< "wb2_larva_disappear"
  static void Spider_Appear();  ///< "wb2_spider_appear"
  static void Spider_DisAppear();  ///< "wb2_spider_disappear"
  static void Spike_Destroy();  ///< "wb2_spikebubble_destroy"
  static void Tornado_Destroy();  ///< "wb2_tornado_hole"
  static void Wooden_Destroy();  ///< "wb2_wooden_destroy"
  static void Dragonfly_Appear();  ///< "wb2_dragonfly_appear"
  static void Stinkbug_Appear();  ///< "wb2_stinkbug_appear"
  static void Stinkbug_Disappear();  ///< "wb2_stinkbug_disappear"
  static void Stinkbug_Attack();  ///< "wb2_stinkbug_attack"
  static void Smoke_Destroy();  ///< "wb2_smoke_destroy"
  static void InsectBug_Appear();  ///< "wb2_insectbug_appear"
  static void InsectBug_Die();  ///< "wb2_insectbug_die"
  static void InsectBug_Disappear();  ///< "wb2_insectbug_disappear"
  static void InsectBug_Move();  ///< "wb2_insectbug_move"
  static void Crystal_Change();  ///< "wb2_crystal_change"
  static void Crystal_Destroy();  ///< "wb2_crystal_destroy"

  // Out-of-game interface.
  static void Btn_Click();  ///< "wb2_MainClick"
  static void Lobby_Play_ClosePopup();  ///< "wb2_ClosePopup"
  static void Lobby_Play_GamePlay_Click();  ///< "wb2_GamePlay_Click"
  static void Lobby_Play_PlayLevelBallOn();  ///< "wb2_PlayLevelBallOn"
  static void Lobby_Play_SendHeart();  ///< "wb2_SendHeart"
  static void Lobby_Play_ShowPopup();  ///< "wb2_ShowPopup"
  static void Lobby_Play_StageUnlock();  ///< "wb2_StageUnlock"
  static void Lobby_Token_Exchange();  ///< "wb2m_sfx_lobby_token_exchage"
  static void Lobby_HeartSpawn();  ///< "wb2_heart_spawn"
  static void Lobby_HeartDespawn();  ///< "wb2_heart_despawn"
  static void Lobby_HoneySpawn();  ///< "wb2_honey_spawn"
  static void Lobby_HoneyDespawn();  ///< "wb2_honey_despawn"
  static void Lobby_TokenSpawn();  ///< "wb2_token_spawn"
  static void Lobby_TokenDespawn();  ///< "wb2_token_despawn"
  static void Lobby_FriendsCathySpawn();  ///< "wb2_friends_kathy_spawn"
  static void Lobby_FriendsOscarSpawn();  ///< "wb2_friends_oscar_spawn"
  static void Lobby_FriendsSophiaSpawn();  ///< "wb2_friends_sophia_spawn"
  static void Lobby_FriendsSlide();  ///< "wb2_friend_slide"

  // Logo.
  static void Logo_Play_Tarvello_Logo();  ///< "tarvello_logo"

  // Effects without overlap: a call while the sound still plays is dropped.

  // Five shots left.
  static void InGame_Remain5bubble();  ///< "wb2_Remain5Bubble"

  // The friends' sounds.
  static void WimbroFriends_Kathy_Open();  ///< "wb2_friends_Kathy_Open"
  static void WimbroFriends_Kathy_Throw();  ///< "wb2_friends_kathy_Throw"
  static void WimbroFriends_Oscar_Open();  ///< "wb2_friends_Oscar_Open"
  static void WimbroFriends_Oscar_Throw();  ///< "wb2_friends_Oscar_Throw"
  static void WimbroFriends_OscarBomb();  ///< "wb2_friends_Oscar_Bomb"
  static void WimbroFriends_PlusBall();  ///< "wb2_friends_PlusBall"
  static void WimbroFriends_Sophia_Open();  ///< "wb2_friends_sophia_Open"
  static void WimbroFriends_Sophia_Throw();  ///< "wb2_friends_sophia_Throw"
  static void WimbroFriends_SophiaFeather();  ///< "wb2_friends_sophia_Feather"

  // Generic operations by id.

  /// Plays the effect `effectName` unless effects are off or it already plays.
  static void EffectSoundPlay(std::string_view effectName);
  /// Plays the effect `effectName` unless effects are off, even when it already plays.
  static void EffectSoundPlayduplicable(std::string_view effectName);

 protected:
  /// Reloads the switches (Force_Start).
  void Start() override;

 private:
  static void PlayMusic(std::string_view id);
  static void PlayKeptMusic(std::string_view id);
  static void PlayEffect(std::string_view id);
  static void PlayEffectOnce(std::string_view id);
};
