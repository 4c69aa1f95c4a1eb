/*
 * Holds compile-time constants only, with no state and no order of calls. LocalDataManager passes
 * the same table constant to its copy, load and save steps, which is what keeps those steps on one
 * file. The text of a constant matters more than its identifier: once a string changes, data
 * stored under the old one is no longer found. Endings such as "_new" or a closing underscore are
 * part of the name and must stay.
 */
#pragma once
#include <string_view>

namespace Tarvello::LocalData {

/// Fixed names: the file name of each data table (packaged resource "LocalData/" + name and its copy
/// in the data folder) and the keys of stored records.
struct DefineKey {
  static constexpr std::string_view FileName_DATA_VERSION_INFO = "ItRvIBwbKx";
  static constexpr std::string_view FileName_SPEC_OPTION = "iNArcPDLVX_";
  // LocalDataManager::GetMapSpec takes its stage rows from "MapData/map_<level>" and does not go
  // through this name.
  static constexpr std::string_view FileName_SPEC_GAME_MAP_M = "tNpPcqsHzL_";
  static constexpr std::string_view FileName_SPEC_GAME_ZONE = "FAfqFQyNEZ_";
  static constexpr std::string_view FileName_SPEC_HONEY_PRICE = "ggugRXLsJs_";
  static constexpr std::string_view FileName_SPEC_ITEM = "kvtZwgARem_";
  static constexpr std::string_view FileName_SPEC_DAILY_REWARD = "fSzCCaWwuI";
  static constexpr std::string_view FileName_SPEC_PET = "VIKamKUnpd_new";
  static constexpr std::string_view FileName_SPEC_PET_LEVEL = "aSxVTcaMVQ_new";
  static constexpr std::string_view FileName_SPEC_PACKAGE_PRICE = "xdwUIsipTU";
  static constexpr std::string_view FileName_SPEC_PACKAGE_ITEM_M = "riCqFXiLSb";
  static constexpr std::string_view FileName_SPEC_ITEM_PRICE_M = "REQjHLZgKE";
  static constexpr std::string_view FileName_USER_DATA = "sbuncbxxfx";
  static constexpr std::string_view FileName_USER_INFO = "mXRenTKgLy";
  static constexpr std::string_view FileName_USER_APP_FRIENDS = "GfncMDPVYH";
  static constexpr std::string_view FileName_USER_GAME = "WcZtSxQuxJ";
  static constexpr std::string_view FileName_USER_GAME_ZONE = "ABxwfjXJTs";
  // Serves as the start of a save key, not as a whole one: LocalDataManager::DailyRewardKey
  // appends the user id, so user 0 is stored under "cAffDuUWPP0" and each user id has its own
  // record.
  static constexpr std::string_view FileName_USER_DAILY_REWARD = "cAffDuUWPP";
  static constexpr std::string_view FileName_USER_PET_FREE = "LCFGBIyAWw";
  static constexpr std::string_view FileName_USER_PACK_CHK = "KDLqSJwrkc";
  static constexpr std::string_view FileName_LOCAL_INFO = "BjdMitbIyI_new";
  static constexpr std::string_view FileName_LOCAL_PET = "hirBQTscDm_new";
  static constexpr std::string_view FileName_LOCAL_PET_USE_INDEX = "jdBtXvOMqn_new";
  static constexpr std::string_view FileName_LOCAL_PET_TUTORIAL_SHOWN = "VPrPENGRbY";
  static constexpr std::string_view FileName_FB_FRIENDS = "nJllFDRuMD";
  static constexpr std::string_view FileName_FB_PICTURES = "zgyoWVIWIR";
  static constexpr std::string_view FileName_FB_INVITABLE_FRIENDS = "WoWuCitVVX";
  static constexpr std::string_view FileName_GAME_RANK = "DmFFIeGIhC";
  static constexpr std::string_view KeyName_WAS_FIRE_BALL_POPUP_OPENED = "mYnjDfzghS";
  static constexpr std::string_view KeyName_UPDATE_NOTICE_VERSION = "kpSxiqRAhq";
  static constexpr std::string_view KeyName_NEED_UPDATE_NOTICE = "kzmqIbKsVC";
};

}  // namespace Tarvello::LocalData
