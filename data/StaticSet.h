#pragma once
#include <cstdint>
#include <string>

/// App-wide switches and constants. The values below are those of a fresh start; Init() fills the
/// ones that come from the preferences and the build settings, and must run once the preferences are
/// open (start-up calls it before the first scene).
class StaticSet {
 public:
  /// Reads the sound switches from the preferences and the ad unit ids from the build settings.
  static void Init();
  /// True once Init() has run.
  static bool IsInitialized() { return initialized_; }

  /// Store platform as text: "android" or "amazon" on Android by CurrentPlatformType, "ios" on iPhone,
  /// "android" in the desktop editors of macOS and Windows, "" on any other platform.
  static std::string GetPlatformString();
  enum class RuntimePlatform { Android, IPhone, OSXEditor, WindowsEditor, Other };
  /// GetPlatformString for a given runtime platform.
  static std::string GetPlatformString(RuntimePlatform platform);
  /// The platform this program runs on.
  static RuntimePlatform CurrentRuntimePlatform();

  static inline bool isFirstStart = true;
  static inline bool IS_EFFECT_SOUND = true;  ///< effect sounds on ("isEffect")
  static inline bool IS_MUSIC_SOUND = true;   ///< music on ("isBGM")
  static inline bool PacketCompressd = true;
  static inline std::string CurrentSceneName;
  static inline bool IS_RANKING_LOADING = false;
  static inline bool IS_MESSAGE_LOADING = false;
  static inline bool IS_LIVE_SERVER = true;
  static inline bool IS_LOG_WORKING = false;
  static inline bool IS_LOG = true;

  // Log switches per area: an area's lines are written only while its switch is on.
  static inline bool IS_LOG_TEMP = false;
  static inline bool IS_LOG_TITLE = false;
  static inline bool IS_LOG_NETWORK_TEMP = false;
  static inline bool IS_LOG_NETWORK_MINOR = false;
  static inline bool IS_LOG_NETWORK = false;
  static inline bool IS_LOG_NETWORK_CORE = false;
  static inline bool IS_LOG_PROTOCOL = false;
  static inline bool IS_LOG_MESSAGE_CENTER = false;
  static inline bool IS_LOG_INGAME = false;
  static inline bool IS_LOG_WORLDMAP_TEMP = false;
  static inline bool IS_LOG_WORLDMAP_MINOR = false;
  static inline bool IS_LOG_WORLDMAP = false;
  static inline bool IS_LOG_WORLDMAP_CORE = false;
  static inline bool IS_LOG_LOCALDATA = false;
  static inline bool IS_LOG_POPUP = false;
  static inline bool IS_LOG_GAMESTART = false;
  static inline bool IS_LOG_FB = false;
  static inline bool IS_LOG_GATE_FOCUS = false;
  static inline bool IS_LOG_HEART_FOCUS = false;
  static inline bool IS_LOG_DATA_FOCUS = false;
  static inline bool IS_LOG_UPDATE = false;
  static inline bool IS_LOG_PET = false;
  static inline bool IS_LOG_PACKAGE = false;
  static inline bool IS_LOG_CM = false;
  static inline bool IS_LOG_STUCK = false;

  static inline std::string DEFAULT_OPEN_KEY_COUNT = "1";
  static inline std::string DEFAULT_STAGE_UNLOCK = "0";
  static inline std::string DEFAULT_KEY_COUNT = "0";
  static inline int32_t MAX_HEART_PROCESS_TIME = 1200;
  static inline float PET_SCROLL_SENSITIVITY = 0.2f;
  static inline float PET_BUTTON_SENSITIVITY = 0.2f;
  static inline std::string AppVer = "1.4.3";
  static inline std::string UserVer = "25";
  static inline std::string Access_Token;
  static inline float MaxTopPos = -15.5f;
  static inline int32_t MAX_LEVEL = 500;
  static inline int32_t MAX_STAGE = 50;
  static inline int32_t AUTO_UPGRADE_MAX_STAGE = 45;
  static inline int32_t AUTO_UPGRADE_ROUND_CYCLE = 44;
  static inline int32_t AUTO_UPGRADE_MAX_STAGE_WORLDMAP = 47;
  static inline int32_t AUTO_UPGRADE_ROUND_CYCLE_WORLDMAP = 44;
  static inline int32_t MAX_UPGRADE = 3;
  static inline std::string WAS_RATE = "WAS_RATE";
  static inline std::string IS_RATE = "IS_RATE";
  static inline std::string WAS_DIRECT_PLAY = "WAS_DIRECT_PLAY";

  /// Ad unit ids (16 lower-case hexadecimal digits each), settings of the build; "" until Init().
  static inline std::string RewardedAdUnitId;
  static inline std::string InterstitialAdUnitId;
  static inline std::string BannerAdUnitId;

 private:
  static inline bool initialized_ = false;
};
