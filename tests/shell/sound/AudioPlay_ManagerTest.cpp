/*
 * Drives the static operations of AudioPlay_Manager, here `M`, and reads back from Audio what was
 * started and what still plays. The catalogue's state is static, so the tests share it: two
 * switches, a count of full-screen mutes and the kept music handle, with the switches mirrored in
 * StaticSet and stored through Prefs. The tests therefore run inside a SoundWorld, which opens a
 * preferences file of its own and resets that state before and after. Tables of function pointers
 * drive the broad checks, with Quiet between rows; the later tests follow the switches through
 * saving and reloading, then the mute count across ads and scenes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/Preference_Manager.h"
#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/Scenes.h"
#include "engine/audio/Audio.h"
#include "shell/Core.h"
#include "shell/SceneManager.h"
#include "shell/sound/AudioPlay_Manager.h"

using engine::Audio;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

using M = AudioPlay_Manager;

/// The catalogue's switches and music handle as at a fresh start, as is StaticSet's mirror.
void ResetCatalogue() {
  // Assigned directly, not through the setters, so nothing is written to the preferences. A test
  // can therefore reset the running state and still find the switches it saved, as a new run
  // would.
  M::isMusic = M::isEffect = true;
  M::fullScreenMutes = 0;
  M::aoBGM = {};
  // The mirror is a separate pair of variables: writing the catalogue's fields does not change it,
  // so it needs a reset of its own.
  StaticSet::IS_EFFECT_SOUND = StaticSet::IS_MUSIC_SOUND = true;
}

/// A world of its own, with a preferences file of its own and a fresh catalogue.
struct SoundWorld {
  // The tag and the process id in the file name keep tests, and test processes running at the same
  // time, from sharing preferences.
  explicit SoundWorld(const std::string& tag)
      : prefsFile(fs::temp_directory_path() / (tag + "-" + std::to_string(::getpid()) + ".json")) {
    // Clears a file left behind by a run that never reached the destructor. When there is none,
    // the call just returns false.
    fs::remove(prefsFile);
    Prefs::Open(prefsFile);
    ResetCatalogue();
  }
  // The body runs before the members are destroyed, so `world` still exists while the catalogue
  // drops its music handle. The preferences are closed before their file is removed.
  ~SoundWorld() {
    ResetCatalogue();
    Prefs::Close();
    fs::remove(prefsFile);
  }
  /// A new run: the preferences are read again from their file.
  void ReopenPrefs() const {
    // The file is not removed in between, so what comes back is just what had been saved. The
    // catalogue's statics keep their values; a test that wants a full restart calls ResetCatalogue
    // as well.
    Prefs::Close();
    Prefs::Open(prefsFile);
  }
  fs::path prefsFile;
  // Built before the constructor's body runs, so it already exists when the preferences are opened
  // and the catalogue is reset.
  engine::World world;
};

// The ids in the order they were started, including sounds that have since ended or been stopped.
// Comparing the whole list also catches an extra sound that nobody asked for.
std::vector<std::string> Played() {
  std::vector<std::string> ids;
  for (const auto& r : Audio::History()) ids.push_back(r.id);
  return ids;
}

// Counts starts, not sounds playing now, so a call that was dropped leaves the number unchanged.
// The comparison yields a bool, which adds 0 or 1.
size_t CountPlayed(const std::string& id) {
  size_t n = 0;
  for (const auto& r : Audio::History()) n += r.id == id;
  return n;
}

/// Silence and an empty history, for the next case of a table.
void Quiet() {
  // Both steps are needed: a sound still playing would make the next call of a no-overlap
  // operation drop, and an old history entry would spoil the next count. The kept handle is
  // emptied too, so that no row starts with the music of the one before.
  Audio::StopAll();
  Audio::ClearHistory();
  M::aoBGM = {};
}

// Selects which of the two switches must silence an operation; the table test also checks that the
// other one does not.
enum class Gate { Music, Effect };

// One row of the play table. `play` is a plain function pointer, which works because the
// catalogue's operations are static members; `name` is the operation's own spelling, made by the
// macros below for the failure trace.
struct Op {
  const char* name;
  void (*play)();
  const char* id;
  Gate gate;
  bool once;  ///< a second call while the sound still plays is dropped
};

// Music items play one instance at a time (the audio toolkit's rule), kept in `aoBGM` or not.
#define MUSIC(fn, id) Op{#fn, &M::fn, id, Gate::Music, true}
// Builds the same Op as MUSIC. The separate name only marks, for the reader, the rows whose music
// is kept in `aoBGM`; the table test does not look at the handle, the tests of the kept music do.
#define KEPT_MUSIC(fn, id) Op{#fn, &M::fn, id, Gate::Music, true}
// Effects that may overlap themselves: two calls in a row give two entries in the history.
#define FX(fn, id) Op{#fn, &M::fn, id, Gate::Effect, false}
// Gated by the effect switch like FX, but a call made while the same id is still playing adds
// nothing.
#define ONCE(fn, id) Op{#fn, &M::fn, id, Gate::Effect, true}

/// Every play operation of the catalogue with the id it plays.
const std::vector<Op>& PlayOps() {
  // Built on the first call and shared afterwards. The ids are compared character by character, so
  // their letter case and spelling are part of what is tested. Two operations may share an id, as
  // Mite_Appear and Mite_Count do; the history is cleared between rows, so they do not disturb
  // each other's counts.
  static const std::vector<Op> ops = {
      MUSIC(Title_BGM_Play, "wb2_bgm_loader"),
      KEPT_MUSIC(Lobby_BGM_Play, "wb2_LobbyBGM"),
      KEPT_MUSIC(InGame_BGM_Play, "wb2_InGame_BGM"),
      MUSIC(InGame_Fever1_BGM_Play, "wb2_BGM_Fever_1"),
      MUSIC(InGame_Fever2_BGM_Play, "wb2_BGM_Fever_2"),
      MUSIC(InGame_Fever1_Eff_BGM_Play, "wb2_Fever_Effect_Bg_1"),
      MUSIC(InGame_Fever2_Eff_BGM_Play, "wb2_Fever_Effect_Bg_2"),
      MUSIC(InGame_BuyItemRequest_BGM_Play, "Wb2_BuyItemRequest_Bgm"),
      FX(InGame_Clear_Play, "wb2_Clear_Loop"),
      FX(InGame_RetrySpin_Play, "wb2m_sfx_ingame_retry_spin"),
      FX(InGame_Play_Acorn_1, "wb2_acorn_1"),
      FX(InGame_Play_Acorn_2, "wb2_acorn_2"),
      FX(InGame_Play_Acorn_3, "wb2_acorn_3"),
      FX(InGame_Play_Acorn_4, "wb2_acorn_4"),
      FX(InGame_Play_BonusBubble_Time, "wb2_BonusBubble_Time"),
      FX(InGame_Play_Bubble_Adhere, "wb2_Bubble_adhere"),
      FX(InGame_Play_Bubble_Change, "wb2_Bubble_Chage"),
      FX(InGame_Play_Bubble_Collision, "wb2_Bubble_Collision"),
      FX(InGame_Play_Bubble_Combo_1, "wb2_Bubble_Combo1"),
      FX(InGame_Play_Bubble_Combo_2, "wb2_Bubble_Combo2"),
      FX(InGame_Play_Bubble_Combo_3, "wb2_Bubble_Combo3"),
      FX(InGame_Play_Bubble_Destroy, "wb2_Bubble_Destroy"),
      FX(InGame_Play_Bubble_Shoot, "wb2_Bubble_Shoot"),
      FX(InGame_Play_Clear_Finale, "wb2_Clear_Finale"),
      FX(InGame_Play_GameFailPopupClose, "wb2_GameFailPopupClose"),
      FX(InGame_Play_GameModePopup, "wb2_GameModePopup"),
      FX(InGame_Play_Get_Bee, "wb2_Get_Bee"),
      FX(InGame_Play_Get_Star, "wb2_Get_Star"),
      FX(InGame_Play_Get_Star_Get, "wb2_Get_Star_Get"),
      FX(InGame_Play_IntoPot, "wb2_IntoPot"),
      FX(InGame_Play_Item_Hammer, "wb2_Item_Hammer"),
      FX(InGame_Play_Item_LongGuide, "wb2_Item_LongGuide"),
      FX(InGame_Play_Item_Rainbow, "wb2_Item_Rainbow"),
      FX(InGame_Play_Item_Fireball, "wb2_Item_Fireball"),
      FX(InGame_Play_Item_Fireball_Shoot, "wb2_item_fireballshoot"),
      FX(InGame_Play_Item_Swatter, "wb2_Item_Swatter"),
      FX(InGame_Play_Item_Rainbow_Bomb, "wb2_Item_Rainbow_Bomb"),
      FX(InGame_Play_Make_acorn, "wb2_Make_acorn"),
      FX(InGame_Play_Pot_Close, "wb2_Pot_Close"),
      FX(InGame_Play_Pot_Open, "wb2_Pot_Open"),
      FX(InGame_Play_Target_Get, "wb2_Target_Get"),
      FX(LastFire_Before, "wb2_before_ClearBomb"),
      FX(LastFire_After, "wb2_after_ClearBomb"),
      FX(Plus_5Move, "wb2_plus5move"),
      FX(InGame_Combo_3, "wb2_3combo_great"),
      FX(InGame_Combo_5, "wb2_5combo_amazing"),
      FX(InGame_Combo_6, "wb2_6combo_wimbrofever"),
      FX(InGame_Combo_7, "wb2_7combo_perfect"),
      FX(InGame_Combo_9, "wb2_9combo_fantastic"),
      FX(InGame_Combo_10, "wb2_10combo_superwimbrofever"),
      FX(InGame_Combo_12, "wb2_12combo_awesome"),
      FX(InGame_Combo_15, "wb2_15combo_terrific"),
      FX(InGame_Combo_18, "wb2_18combo_geninus"),
      FX(InGame_Combo_20, "wb2_20combo_wimbrotastic"),
      FX(InGame_Play_Beetle_Appear, "wb2_Beetle_Appear"),
      FX(InGame_Play_Beetle_Hit, "wb2_Beetle_Hit"),
      FX(InGame_Play_Beetle_Disappear, "wb2_Beetle_Disappear"),
      FX(InGame_Play_Fly_Appear, "wb2_Fly_Appear"),
      FX(InGame_Play_Fly_Hit, "wb2_Fly_Hit"),
      FX(InGame_Play_Queen_Swing, "wb2_Queen_Swing"),
      FX(InGame_Play_Queen_Translate, "wb2_Queen_Translate"),
      FX(Ant_Appear, "wb2_ant_start"),
      FX(Ant_DisAppear, "wb2_ant_end"),
      FX(Scorpion_Appear, "wb2_scorpion_start"),
      FX(Scorpion_Hit, "wb2_scorpion_hit"),
      FX(Scorpion_Move, "wb2_scorpion_move"),
      FX(Scorpion_DisAppear, "wb2_scorpion_end"),
      FX(Mosquito_Appear, "wb2_mosquito_appear"),
      FX(Mosquito_Die, "wb2_mosquito_die"),
      FX(Mosquito_End, "wb2_mosquito_end"),
      FX(Mosquito_Idle, "wb2_mosquito_idle"),
      FX(Cicada_Appear, "wb2_cicada_start"),
      FX(Cicada_DisAppear, "wb2_cicada_end"),
      FX(Ladybug_Appear, "wb2_ladybug_start"),
      FX(Ladybug_DisAppear, "wb2_ladybug_end"),
      FX(DungBeetle_Appear, "wb2_DungBeetle_Appear"),
      FX(DungBeetle_DisAppear, "wb2_DungBeetle_Disappear"),
      FX(DungBeetle_DungStart, "wb2_DungBeetle_Make"),
      FX(DungBeetle_Die, "wb2_DungBeetle_Die"),
      FX(Mite_Appear, "wb2_Mite_Count"),
      FX(Mite_Count, "wb2_Mite_Count"),
      FX(Mite_Die, "wb2_Mite_Die"),
      FX(Mite_MiteBlack, "wb2_Mite_Black"),
      FX(FireFly_Appear, "wb2_FireFly_Appear"),
      FX(FireFly_ChangeColor, "wb2_FireFly_ChangeColor"),
      FX(FireFly_Die, "wb2_FireFly_Die"),
      FX(Ice_Appear, "wb2_Ice_Make"),
      FX(Brokenstone_Destroy, "wb2_brokenstone_destroy"),
      FX(Butterfly_Appear, "wb2_butterfly_appear"),
      FX(Butterfly_DisAppear, "wb2_butterfly_disappear"),
      FX(Flybug_Appear, "wb2_flybug_appear"),
      FX(Flybug_DisAppear, "wb2_flybug_disappear"),
      FX(Larva_Appear, "wb2_larva_appear"),
      FX(Larva_DisAppear, "wb2_larva_disappear"),
      FX(Spider_Appear, "wb2_spider_appear"),
      FX(Spider_DisAppear, "wb2_spider_disappear"),
      FX(Spike_Destroy, "wb2_spikebubble_destroy"),
      FX(Tornado_Destroy, "wb2_tornado_hole"),
      FX(Wooden_Destroy, "wb2_wooden_destroy"),
      FX(Dragonfly_Appear, "wb2_dragonfly_appear"),
      FX(Stinkbug_Appear, "wb2_stinkbug_appear"),
      FX(Stinkbug_Disappear, "wb2_stinkbug_disappear"),
      FX(Stinkbug_Attack, "wb2_stinkbug_attack"),
      FX(Smoke_Destroy, "wb2_smoke_destroy"),
      FX(InsectBug_Appear, "wb2_insectbug_appear"),
      FX(InsectBug_Die, "wb2_insectbug_die"),
      FX(InsectBug_Disappear, "wb2_insectbug_disappear"),
      FX(InsectBug_Move, "wb2_insectbug_move"),
      FX(Crystal_Change, "wb2_crystal_change"),
      FX(Crystal_Destroy, "wb2_crystal_destroy"),
      FX(Btn_Click, "wb2_MainClick"),
      FX(Lobby_Play_ClosePopup, "wb2_ClosePopup"),
      FX(Lobby_Play_GamePlay_Click, "wb2_GamePlay_Click"),
      FX(Lobby_Play_PlayLevelBallOn, "wb2_PlayLevelBallOn"),
      FX(Lobby_Play_SendHeart, "wb2_SendHeart"),
      FX(Lobby_Play_ShowPopup, "wb2_ShowPopup"),
      FX(Lobby_Play_StageUnlock, "wb2_StageUnlock"),
      FX(Lobby_Token_Exchange, "wb2m_sfx_lobby_token_exchage"),
      FX(Lobby_HeartSpawn, "wb2_heart_spawn"),
      FX(Lobby_HeartDespawn, "wb2_heart_despawn"),
      FX(Lobby_HoneySpawn, "wb2_honey_spawn"),
      FX(Lobby_HoneyDespawn, "wb2_honey_despawn"),
      FX(Lobby_TokenSpawn, "wb2_token_spawn"),
      FX(Lobby_TokenDespawn, "wb2_token_despawn"),
      FX(Lobby_FriendsCathySpawn, "wb2_friends_kathy_spawn"),
      FX(Lobby_FriendsOscarSpawn, "wb2_friends_oscar_spawn"),
      FX(Lobby_FriendsSophiaSpawn, "wb2_friends_sophia_spawn"),
      FX(Lobby_FriendsSlide, "wb2_friend_slide"),
      FX(Logo_Play_Tarvello_Logo, "tarvello_logo"),
      ONCE(InGame_Remain5bubble, "wb2_Remain5Bubble"),
      ONCE(WimbroFriends_Kathy_Open, "wb2_friends_Kathy_Open"),
      ONCE(WimbroFriends_Kathy_Throw, "wb2_friends_kathy_Throw"),
      ONCE(WimbroFriends_Oscar_Open, "wb2_friends_Oscar_Open"),
      ONCE(WimbroFriends_Oscar_Throw, "wb2_friends_Oscar_Throw"),
      ONCE(WimbroFriends_OscarBomb, "wb2_friends_Oscar_Bomb"),
      ONCE(WimbroFriends_PlusBall, "wb2_friends_PlusBall"),
      ONCE(WimbroFriends_Sophia_Open, "wb2_friends_sophia_Open"),
      ONCE(WimbroFriends_Sophia_Throw, "wb2_friends_sophia_Throw"),
      ONCE(WimbroFriends_SophiaFeather, "wb2_friends_sophia_Feather"),
  };
  return ops;
}

// Has no gate, unlike Op, because a stop is expected to work with the switches on or off.
struct StopOp {
  const char* name;
  void (*stop)();
  const char* id;
};
// The id is the one the matching play operation starts, so a new stop operation needs the same id
// in both tables.
#define STOP(fn, id) StopOp{#fn, &M::fn, id}

const std::vector<StopOp>& StopOps() {
  // Serves twice in the stop test: as the operations to try, and as the set of sounds playing
  // around the one being stopped. A row added here is thus also checked against being stopped by
  // the others.
  static const std::vector<StopOp> ops = {
      STOP(Title_BGM_Stop, "wb2_bgm_loader"),
      STOP(Lobby_BGM_Stop, "wb2_LobbyBGM"),
      STOP(InGame_BGM_Stop, "wb2_InGame_BGM"),
      STOP(InGame_Fever1_BGM_Stop, "wb2_BGM_Fever_1"),
      STOP(InGame_Fever2_BGM_Stop, "wb2_BGM_Fever_2"),
      STOP(InGame_Fever1_Eff_BGM_Stop, "wb2_Fever_Effect_Bg_1"),
      STOP(InGame_Fever2_Eff_BGM_Stop, "wb2_Fever_Effect_Bg_2"),
      STOP(InGame_BuyItemRequest_BGM_Stop, "Wb2_BuyItemRequest_Bgm"),
      STOP(InGame_Clear_Stop, "wb2_Clear_Loop"),
  };
  return ops;
}

}  // namespace

// One table over every play operation: the id it plays (a packaged item), the switch that gates it,
// and whether a second call during the sound plays again.
TEST(AudioPlay_Manager, EveryOperationPlaysItsIdUnderItsSwitch) {
  SoundWorld w("sound-table");
  for (const Op& op : PlayOps()) {
    SCOPED_TRACE(op.name);
    EXPECT_TRUE(Audio::IsKnown(op.id)) << op.id << " is not a packaged item";

    Quiet();
    op.play();
    // Exactly one entry, so an operation that started a second sound beside its own would fail
    // here.
    EXPECT_EQ(Played(), std::vector<std::string>{op.id});
    op.play();
    // No world time passes between the two calls, so the first sound is still playing: a once row
    // stays at 1, the others reach 2.
    EXPECT_EQ(CountPlayed(op.id), op.once ? 1u : 2u);

    Quiet();
    // References, so that the assignments below change the catalogue's real switches and not
    // copies.
    bool& own = op.gate == Gate::Music ? M::isMusic : M::isEffect;
    bool& other = op.gate == Gate::Music ? M::isEffect : M::isMusic;
    // The history is not cleared between the two halves. The silent call must leave it empty, and
    // the call after it, with only the other switch off, must then leave exactly one entry.
    own = false;
    op.play();
    EXPECT_TRUE(Played().empty()) << "played with its switch off";
    own = true;
    other = false;
    op.play();
    EXPECT_EQ(Played(), std::vector<std::string>{op.id}) << "silenced by the other switch";
    // Both switches are on again before the next row, whose first half relies on that.
    other = true;
  }
  Quiet();
}

// Starts the sounds of the whole stop table, calls one stop, then expects that id silent and the
// other eight still playing. With nine rows and two switch states this makes 18 cases.
TEST(AudioPlay_Manager, StopOperationsStopTheirOwnSoundWhateverTheSwitches) {
  SoundWorld w("sound-stop");
  for (bool switchesOn : {false, true}) {
    for (const StopOp& op : StopOps()) {
      SCOPED_TRACE(std::string(op.name) + (switchesOn ? " (switches on)" : " (switches off)"));
      Quiet();
      // Played through Audio itself, which passes by the catalogue's switches and leaves `aoBGM`
      // empty. The stop operations must therefore find their sound by id, without a kept handle.
      for (const StopOp& any : StopOps()) Audio::Play(any.id);
      Audio::Play(op.id);  // every instance stops, not only the last
      // The switches are set for the stop call alone and put back right after it.
      M::isMusic = M::isEffect = switchesOn;
      op.stop();
      M::isMusic = M::isEffect = true;
      EXPECT_FALSE(Audio::IsPlaying(op.id));
      for (const StopOp& any : StopOps()) {
        // Made into a string so that the text is compared; two `const char*` would be compared by
        // address.
        if (std::string(any.id) != op.id) {
          EXPECT_TRUE(Audio::IsPlaying(any.id)) << any.id << " was stopped too";
        }
      }
    }
  }
  Quiet();

  // The lobby music stops the title music first, even with music off.
  M::Title_BGM_Play();
  // Switched off only after the title music has started, so there is something to stop. The lobby
  // call must then do half its work: end the title music, start nothing and leave the handle empty
  // as Quiet left it.
  M::isMusic = false;
  M::Lobby_BGM_Play();
  EXPECT_FALSE(Audio::IsPlaying("wb2_bgm_loader"));
  EXPECT_FALSE(Audio::IsPlaying("wb2_LobbyBGM"));
  EXPECT_FALSE(M::aoBGM);
}

// Follows one music through repeated plays, pause, stop and a natural end. The count of starts
// goes 1, still 1 while it plays or is paused, 2 after a stop, 3 with the non-looping item and 4
// once that has ended.
TEST(AudioPlay_Manager, MusicIsNotRestartedWhileItPlays) {
  SoundWorld w("sound-music");
  M::InGame_BGM_Play();
  // A copy of the handle for later comparison. It refers to the same sound as `aoBGM`, so a pause
  // made through the catalogue shows on it too.
  const engine::AudioHandle first = M::aoBGM;
  ASSERT_TRUE(first.IsPlaying());
  EXPECT_EQ(first.id(), "wb2_InGame_BGM");
  // Moves into the track, so the repeated call does not merely fall on the instant of the first
  // one.
  w.world.Advance(2.0);
  M::InGame_BGM_Play();
  EXPECT_EQ(CountPlayed("wb2_InGame_BGM"), 1u);
  // The count shows that nothing new was started; this shows that the dropped call did not replace
  // or empty the kept handle either.
  EXPECT_TRUE(M::aoBGM == first);

  // A paused music still counts as playing; pause and resume act on the kept music.
  M::BGM_Pause();
  EXPECT_TRUE(first.IsPaused());
  M::InGame_BGM_Play();
  EXPECT_EQ(CountPlayed("wb2_InGame_BGM"), 1u);
  M::BGM_Unpause();
  EXPECT_FALSE(first.IsPaused());

  // Once stopped, the next play starts it anew.
  M::InGame_BGM_Stop();
  EXPECT_FALSE(M::aoBGM);
  EXPECT_FALSE(Audio::IsPlaying("wb2_InGame_BGM"));
  M::InGame_BGM_Play();
  EXPECT_EQ(CountPlayed("wb2_InGame_BGM"), 2u);
  // The same id, but a new sound: a handle stands for one start of an item, not for the item.
  EXPECT_FALSE(M::aoBGM == first);

  // A music that ended by itself is started again as well.
  M::InGame_BGM_Stop();
  // Redefines the music under its own id without looping, since a looping track would not end
  // however far the world advances.
  engine::AudioItem once;
  once.kind = engine::AudioItem::Kind::Music;
  once.loop = false;
  Audio::Define("wb2_InGame_BGM", once);
  M::InGame_BGM_Play();
  EXPECT_EQ(CountPlayed("wb2_InGame_BGM"), 3u);
  // A little beyond the length, so that the end has surely been passed. No stop operation was
  // called, so the next play must go by whether the music is still playing, not by whether it was
  // started before.
  w.world.Advance(Audio::Length("wb2_InGame_BGM") + 0.1);
  ASSERT_FALSE(M::aoBGM.IsPlaying());
  M::InGame_BGM_Play();
  EXPECT_EQ(CountPlayed("wb2_InGame_BGM"), 4u);
}

// Walks `aoBGM` through a series of musics and checks after each step which one it holds, and that
// pause and resume reach only that one.
TEST(AudioPlay_Manager, TheKeptMusicIsTheLobbyOrInGameMusicStartedLast) {
  SoundWorld w("sound-kept");
  M::Title_BGM_Play();
  M::Lobby_BGM_Play();
  EXPECT_FALSE(Audio::IsPlaying("wb2_bgm_loader")) << "the lobby music ends the title music";
  EXPECT_EQ(M::aoBGM.id(), "wb2_LobbyBGM");
  // The lobby music is already playing, so this call adds no start, though it first ends the title
  // music whenever it is called.
  M::Lobby_BGM_Play();
  EXPECT_EQ(CountPlayed("wb2_LobbyBGM"), 1u);

  // Another music takes the handle; the fever tracks and beds never touch it.
  M::InGame_BGM_Play();
  EXPECT_EQ(M::aoBGM.id(), "wb2_InGame_BGM");
  M::InGame_Fever1_BGM_Play();
  M::InGame_Fever2_Eff_BGM_Play();
  M::InGame_BuyItemRequest_BGM_Play();
  EXPECT_EQ(M::aoBGM.id(), "wb2_InGame_BGM");
  M::InGame_Fever1_BGM_Stop();
  EXPECT_TRUE(M::aoBGM.IsPlaying());

  // Either music's stop forgets the handle, whichever music it holds.
  M::Lobby_BGM_Stop();
  EXPECT_FALSE(M::aoBGM);
  // The in-game music plays on, but the catalogue no longer holds it, so from here on BGM_Pause
  // has nothing to act on.
  EXPECT_TRUE(Audio::IsPlaying("wb2_InGame_BGM"));

  // With no kept music, pause and resume touch nothing else.
  engine::AudioHandle bed = Audio::Play("wb2_Fever_Effect_Bg_1");
  M::BGM_Pause();
  M::BGM_Unpause();
  // Ends on a pause, so that one which wrongly reached the bed would still show in the checks
  // below and not be undone by the resume.
  M::BGM_Pause();
  EXPECT_FALSE(bed.IsPaused());
  EXPECT_TRUE(bed.IsPlaying());
}

// Compares the two ways an effect can be played by id: EffectSoundPlay drops the call while that
// id is playing, EffectSoundPlayduplicable does not look.
TEST(AudioPlay_Manager, NoOverlapEffectsAreDroppedOnlyWhileTheSoundPlays) {
  SoundWorld w("sound-overlap");
  const std::string id = "wb2_Remain5Bubble";
  M::InGame_Remain5bubble();
  w.world.Advance(1.0 / 60);
  M::InGame_Remain5bubble();
  // The named operation and the general form obey the same check, so after three calls there is
  // still one start.
  M::EffectSoundPlay(id);
  EXPECT_EQ(CountPlayed(id), 1u);
  w.world.Advance(Audio::Length(id) + 0.1);
  M::InGame_Remain5bubble();
  EXPECT_EQ(CountPlayed(id), 2u) << "plays again once the first has ended";

  // The check is on the id, whoever started it; the duplicable form always plays.
  Quiet();
  M::EffectSoundPlayduplicable("wb2_friends_PlusBall");
  M::EffectSoundPlayduplicable("wb2_friends_PlusBall");
  // The two duplicable calls gave two starts. If either this call or the next ignored the sounds
  // already playing, the count would be 3 or 4 instead of 2.
  M::WimbroFriends_PlusBall();
  M::EffectSoundPlay("wb2_friends_PlusBall");
  EXPECT_EQ(CountPlayed("wb2_friends_PlusBall"), 2u);

  // With nothing playing, the silence below can only come from the switch and not from the overlap
  // check.
  Quiet();
  M::isEffect = false;
  M::EffectSoundPlay(id);
  M::EffectSoundPlayduplicable(id);
  EXPECT_TRUE(Played().empty());
}

TEST(AudioPlay_Manager, SwitchesAreReadFromThePreferencesAtStart) {
  SoundWorld w("sound-prefs");
  // Stored before the component exists, since it reads the switches when it starts. The values are
  // 0 for off and 1 for on, and the key for music is "isBGM", unlike the field `isMusic`.
  Prefs::SetInt("isEffect", 0);
  Prefs::SetInt("isBGM", 1);
  w.world.CreateObject("AudioPlay_Manager").AddComponent<AudioPlay_Manager>();
  // One frame, so that the component's start has run before the switches are checked.
  w.world.Step(1.0 / 60);
  EXPECT_FALSE(M::isEffect);
  EXPECT_TRUE(M::isMusic);
  EXPECT_FALSE(StaticSet::IS_EFFECT_SOUND);
  EXPECT_TRUE(StaticSet::IS_MUSIC_SOUND);
  M::Btn_Click();
  M::InGame_Clear_Play();
  M::InGame_BGM_Play();
  EXPECT_EQ(Played(), std::vector<std::string>{"wb2_InGame_BGM"}) << "effects silent, music plays";

  // Force_Start reloads the saved switches and neither stops nor starts a sound.
  Prefs::SetInt("isEffect", 1);
  Prefs::SetInt("isBGM", 0);
  // Static, so it needs no component. The two values are swapped against those loaded before,
  // which shows that both are really read again.
  M::Force_Start();
  EXPECT_TRUE(M::isEffect);
  EXPECT_FALSE(M::isMusic);
  EXPECT_TRUE(StaticSet::IS_EFFECT_SOUND);
  EXPECT_FALSE(StaticSet::IS_MUSIC_SOUND);
  // Switching music off only gates later plays; what already sounds goes on until someone stops
  // it.
  EXPECT_TRUE(Audio::IsPlaying("wb2_InGame_BGM"));
  EXPECT_EQ(Played().size(), 1u);

  // A fresh install has both on.
  Prefs::DeleteAll();
  M::Force_Start();
  EXPECT_TRUE(M::isEffect && M::isMusic && StaticSet::IS_EFFECT_SOUND && StaticSet::IS_MUSIC_SOUND);
}

TEST(AudioPlay_Manager, SettersStoreTheSwitchEverywhereAndKeepItAcrossRuns) {
  SoundWorld w("sound-setters");
  // Started before the switches go off, to show that the setters leave a playing music alone.
  M::InGame_BGM_Play();
  M::SetEffectSwitch(false);
  M::SetMusicSwitch(false);
  EXPECT_FALSE(M::isEffect || M::isMusic || StaticSet::IS_EFFECT_SOUND || StaticSet::IS_MUSIC_SOUND);
  EXPECT_TRUE(Audio::IsPlaying("wb2_InGame_BGM")) << "the caller stops the music";

  w.ReopenPrefs();
  // Puts the switches back on in memory, so the off state found after Force_Start can only have
  // come from the file.
  ResetCatalogue();
  M::Force_Start();
  EXPECT_FALSE(M::isEffect);
  EXPECT_FALSE(M::isMusic);
  // The default of -1 would give away a key that was never written; 0 means that off was really
  // stored.
  EXPECT_EQ(Prefs::GetInt("isEffect", -1), 0);
  EXPECT_EQ(Prefs::GetInt("isBGM", -1), 0);

  // Only music is changed, so the effects' switch must come back off: each setter stores its own
  // key and leaves the other's value alone.
  M::SetMusicSwitch(true);
  w.ReopenPrefs();
  M::Force_Start();
  EXPECT_TRUE(M::isMusic && StaticSet::IS_MUSIC_SOUND);
  EXPECT_FALSE(M::isEffect || StaticSet::IS_EFFECT_SOUND);
}

// Full-screen ads silence the catalogue through a gate that counts them; the player's switches, in
// StaticSet, the catalogue and the stored preferences, stay what the player chose the whole time.
TEST(AudioPlay_Manager, TheFullScreenGateSilencesEverythingWithoutTouchingTheSwitches) {
  SoundWorld w("sound-gate");
  M::SetEffectSwitch(true);
  M::SetMusicSwitch(true);
  // The six places where the player's choice can be read: the catalogue, its mirror and the stored
  // preferences, each for effects and music. Comparing them together shows at once if the gate has
  // altered one of them.
  auto playerSwitches = [] {
    return std::vector<bool>{M::isEffect, M::isMusic, StaticSet::IS_EFFECT_SOUND, StaticSet::IS_MUSIC_SOUND,
                             Preference_Manager::GetEffectSound(), Preference_Manager::GetBGMSound()};
  };
  // Parentheses give six elements that are true; braces would be taken as a list of elements
  // instead.
  const std::vector<bool> allOn(6, true);

  M::BeginFullScreenMute();
  M::BeginFullScreenMute();  // a second ad while the first runs
  EXPECT_EQ(playerSwitches(), allOn);
  M::Force_Start();  // the options or a world-map entry reload the switches: the gate stays shut
  EXPECT_TRUE(M::IsFullScreenMuted());
  // The switches are on throughout, so the silence here is the gate's doing alone, for the table's
  // operations as well as for the duplicable form called next.
  for (const Op& op : PlayOps()) op.play();
  M::EffectSoundPlayduplicable("wb2_MainClick");
  // The message is evaluated only when the check fails, that is when the list is not empty, so
  // front() always has an element to return.
  EXPECT_TRUE(Played().empty()) << "played behind the gate: " << Played().front();

  // The run is killed during the ad: the next run reads the player's switches back.
  w.ReopenPrefs();
  // Also sets the mute count back to 0, as in a new process; the count is not among the stored
  // values.
  ResetCatalogue();
  // The reset left the mirror on, so it is turned off here. Its being on afterwards then proves
  // that Force_Start filled it from the preferences.
  StaticSet::IS_EFFECT_SOUND = StaticSet::IS_MUSIC_SOUND = false;
  M::Force_Start();
  EXPECT_EQ(playerSwitches(), allOn);

  // Within the same run only the last ad to end opens the gate.
  M::BeginFullScreenMute();
  M::BeginFullScreenMute();
  M::EndFullScreenMute();
  M::Btn_Click();
  EXPECT_TRUE(Played().empty()) << "the first ad's end opened the gate";
  M::EndFullScreenMute();
  EXPECT_FALSE(M::IsFullScreenMuted());
  M::Btn_Click();
  EXPECT_EQ(Played(), std::vector<std::string>{"wb2_MainClick"});

  // An end without a start leaves the gate open and does not shut the next ad's gate early.
  M::EndFullScreenMute();
  M::BeginFullScreenMute();
  EXPECT_TRUE(M::IsFullScreenMuted());
  M::EndFullScreenMute();
  EXPECT_FALSE(M::IsFullScreenMuted());
  EXPECT_EQ(playerSwitches(), allOn);
}

// The first ad stops the music of the scene shown; the last one gives it back, only when the music
// switch is on. The fever tracks stop with the in-game music and stay stopped.
TEST(AudioPlay_Manager, TheShownScenesMusicStopsBehindTheGateAndComesBackWhenOn) {
  using SceneType = Wimbro2::GameStart::SceneManager::SceneType;
  // One shown scene and the sound around it. In the play row `bgm` and `playing` differ, so that
  // the music which returns can be told from the fever track which does not.
  struct Case {
    const char* scene;
    SceneType type;
    const char* bgm;      ///< the scene's music, nullptr where there is none
    const char* playing;  ///< a track playing before the ad
  };
  const Case cases[] = {
      {"WorldMap", SceneType::WorldMap, "wb2_LobbyBGM", "wb2_LobbyBGM"},
      {"GamePlay", SceneType::GamePlay, "wb2_InGame_BGM", "wb2_BGM_Fever_2"},
      {"Title", SceneType::Title, nullptr, "wb2_bgm_loader"},
  };
  // Three scenes, each with the music switch on and off: six runs, each with a world and
  // preferences of its own.
  for (const Case& c : cases) {
    for (bool music : {true, false}) {
      SCOPED_TRACE(std::string(c.scene) + (music ? ", music on" : ", music off"));
      SoundWorld w(std::string("sound-gate-scene-") + c.scene);
      Core::ResetForTests();
      // The gate goes by the scene type of the SceneManager, so the builder makes one with the
      // wanted type. The type is captured by value, which leaves the registered builder
      // independent of the loop's variables.
      engine::Scenes::Register(c.scene, [type = c.type](engine::GameObject& root) {
        root.world().CreateObject("SceneManager", &root).AddComponent<Wimbro2::GameStart::SceneManager>().currentSceneType =
            type;
      });
      ASSERT_NE(engine::Scenes::LoadFirst(c.scene), nullptr);
      // The scene's own music goes through its catalogue operation, so it is also the kept music;
      // `playing` is then started directly through Audio.
      if (c.bgm && std::string(c.bgm) == "wb2_InGame_BGM") M::InGame_BGM_Play();
      if (c.bgm && std::string(c.bgm) == "wb2_LobbyBGM") M::Lobby_BGM_Play();
      Audio::Play(c.playing);
      // Set only after the tracks have started. With music off from the beginning the catalogue
      // would have started none, and the checks that the gate stops it would prove nothing.
      M::SetMusicSwitch(music);

      M::BeginFullScreenMute();
      if (c.bgm) {
        EXPECT_FALSE(Audio::IsPlaying(c.bgm));
        EXPECT_FALSE(Audio::IsPlaying(c.playing));
      } else {
        EXPECT_TRUE(Audio::IsPlaying(c.playing)) << "no music call outside the world map and play";
      }
      // The count goes from 1 to 2 and back to 1, so the gate is still shut and the music must not
      // return yet.
      M::BeginFullScreenMute();
      M::EndFullScreenMute();
      if (c.bgm) {
        EXPECT_FALSE(Audio::IsPlaying(c.bgm)) << "back while an ad still runs";
      }
      // Forgets the starts made before and during the ads, so the count below is only what the
      // last end gives back: 1 with music on, 0 with it off.
      Audio::ClearHistory();
      M::EndFullScreenMute();
      if (c.bgm) {
        EXPECT_EQ(Audio::IsPlaying(c.bgm), music);
        EXPECT_EQ(CountPlayed(c.bgm), music ? 1u : 0u);
        // True only for the play scene, whose fever track must stay stopped even when the in-game
        // music returns.
        if (std::string(c.playing) != c.bgm) {
          EXPECT_FALSE(Audio::IsPlaying(c.playing));
        }
      } else {
        EXPECT_TRUE(Played().empty());
      }
      // Runs before `w` goes out of scope, so the shell's state is reset while the world it was
      // built in still exists.
      Core::ResetForTests();
    }
  }
}
