/*
 * Compares the name constants of tables, stored records and preference keys with texts written out
 * here. The texts are repeated on purpose: a changed constant then fails the test instead of
 * silently pointing at a different file or key. A new text here is right only if the stored data
 * moves to the new name too.
 */
#include "data/DefineKey.h"

#include <gtest/gtest.h>

#include <string_view>

#include "data/UserDataManager.h"

using Tarvello::LocalData::DefineKey;

// The names are the file names of the shipped tables and the keys of records already stored on
// players' devices: each must stay exactly this text.
TEST(DefineKey, FileAndKeyNames) {
  struct Case {
    std::string_view name;
    std::string_view text;
  };
  // Endings such as _ and _new are part of the names and have to match as well. The user data name
  // appears here and again in the last check, so changing only one of the two constants fails.
  const Case cases[] = {
      {DefineKey::FileName_DATA_VERSION_INFO, "ItRvIBwbKx"},
      {DefineKey::FileName_SPEC_OPTION, "iNArcPDLVX_"},
      {DefineKey::FileName_SPEC_GAME_MAP_M, "tNpPcqsHzL_"},
      {DefineKey::FileName_SPEC_GAME_ZONE, "FAfqFQyNEZ_"},
      {DefineKey::FileName_SPEC_HONEY_PRICE, "ggugRXLsJs_"},
      {DefineKey::FileName_SPEC_ITEM, "kvtZwgARem_"},
      {DefineKey::FileName_SPEC_DAILY_REWARD, "fSzCCaWwuI"},
      {DefineKey::FileName_SPEC_PET, "VIKamKUnpd_new"},
      {DefineKey::FileName_SPEC_PET_LEVEL, "aSxVTcaMVQ_new"},
      {DefineKey::FileName_SPEC_PACKAGE_PRICE, "xdwUIsipTU"},
      {DefineKey::FileName_SPEC_PACKAGE_ITEM_M, "riCqFXiLSb"},
      {DefineKey::FileName_SPEC_ITEM_PRICE_M, "REQjHLZgKE"},
      {DefineKey::FileName_USER_DATA, "sbuncbxxfx"},
      {DefineKey::FileName_USER_INFO, "mXRenTKgLy"},
      {DefineKey::FileName_USER_APP_FRIENDS, "GfncMDPVYH"},
      {DefineKey::FileName_USER_GAME, "WcZtSxQuxJ"},
      {DefineKey::FileName_USER_GAME_ZONE, "ABxwfjXJTs"},
      {DefineKey::FileName_USER_DAILY_REWARD, "cAffDuUWPP"},
      {DefineKey::FileName_USER_PET_FREE, "LCFGBIyAWw"},
      {DefineKey::FileName_USER_PACK_CHK, "KDLqSJwrkc"},
      {DefineKey::FileName_LOCAL_INFO, "BjdMitbIyI_new"},
      {DefineKey::FileName_LOCAL_PET, "hirBQTscDm_new"},
      {DefineKey::FileName_LOCAL_PET_USE_INDEX, "jdBtXvOMqn_new"},
      {DefineKey::FileName_LOCAL_PET_TUTORIAL_SHOWN, "VPrPENGRbY"},
      {DefineKey::FileName_FB_FRIENDS, "nJllFDRuMD"},
      {DefineKey::FileName_FB_PICTURES, "zgyoWVIWIR"},
      {DefineKey::FileName_FB_INVITABLE_FRIENDS, "WoWuCitVVX"},
      {DefineKey::FileName_GAME_RANK, "DmFFIeGIhC"},
      {DefineKey::KeyName_WAS_FIRE_BALL_POPUP_OPENED, "mYnjDfzghS"},
      {DefineKey::KeyName_UPDATE_NOTICE_VERSION, "kpSxiqRAhq"},
      {DefineKey::KeyName_NEED_UPDATE_NOTICE, "kzmqIbKsVC"},
  };
  // Both sides are string views, so contents and length are compared, not pointers. EXPECT lets
  // the loop go on, so one run reports every name that differs.
  for (const Case& c : cases) EXPECT_EQ(c.name, c.text);
  // The user record's preference key is the same name.
  EXPECT_EQ(std::string_view(Tarvello::LocalData::UserDataManager::kPrefKey), "sbuncbxxfx");
}
