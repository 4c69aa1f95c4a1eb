#include "data/JsonNumber.h"

#include <gtest/gtest.h>

#include <string>

#include "RecordsTestSupport.h"
#include "data/LocalDataJson.h"
#include "data/LocalDataManager.h"
#include "data/MapDataManager.h"

using namespace Tarvello::LocalData;

// One stage text is read twice: into the stage record (gid text, controller int) and into the stage
// row (gid int, controller text). A number or a digit string reads the same in both: the same value
// for an int field, the same decimal text for a text field. Each case is one stage text holding one
// field; the expectations are the field's JSON form in each record ("null": left unset), or nullptr
// when that reader refuses the text.
TEST(JsonNumber, BothStageReadersTakeTheSameNumbers) {
  struct Case {
    const char* field;
    const char* json;
    const char* record;  // JSON_GAME
    const char* row;     // SPEC_GAME_MAP_M_ITEM
  };
  const Case cases[] = {
      {"gid", R"("12")", R"("12")", "12"},
      {"gid", "12", R"("12")", "12"},
      {"gid", "12.0", R"("12")", "12"},
      {"gid", R"(" 10")", R"(" 10")", "10"},
      {"gid", R"("+7")", R"("+7")", "7"},
      {"gid", "-3", R"("-3")", "-3"},
      {"gid", "1e2", R"("100")", "100"},
      {"gid", "12.5", R"("12.5")", nullptr},
      {"gid", R"("seven")", R"("seven")", nullptr},
      {"gid", "4294967296", R"("4294967296")", nullptr},
      {"gid", "null", "null", nullptr},
      {"gid", "true", nullptr, nullptr},
      {"controller", "4", "4", R"("4")"},
      {"controller", R"("4")", "4", R"("4")"},
      {"controller", "4.0", "4", R"("4")"},
      {"controller", R"(" -2 ")", "-2", R"(" -2 ")"},
      {"controller", "1.5", nullptr, R"("1.5")"},
      {"controller", R"("four")", nullptr, R"("four")"},
      {"controller", "null", nullptr, "null"},
      {"controller", "[4]", nullptr, nullptr},
      {"star_point_3", "3000.0", R"("3000")", R"("3000")"},
      {"star_point_3", "15000000.0", R"("15000000")", R"("15000000")"},
      {"star_point_3", "2.5", R"("2.5")", R"("2.5")"},
      {"star_point_3", "-0.0", R"("0")", R"("0")"},
      {"star_point_3", "1e20", R"("1e+20")", R"("1e+20")"},
      {"star_point_3", "18446744073709551615", R"("18446744073709551615")", R"("18446744073709551615")"},
      {"star_point_3", R"("3000.0")", R"("3000.0")", R"("3000.0")"},
      {"star_point_3", R"({"v": 1})", nullptr, nullptr},
  };
  records_test::Sandbox box("json-number");
  box.OnlyOwnAssets();
  LocalDataManager::ClearCaches();
  int level = 100;
  for (const Case& c : cases) {
    const std::string text = std::string("{\"") + c.field + "\": " + c.json + "}";
    SCOPED_TRACE(text);
    box.WriteAsset("MapData/map_" + std::to_string(++level), text);

    auto record = MapDataManager::Instance()->GetMapData(level);
    const std::string recordField = record ? record->ToJson()[c.field].dump() : "refused";
    EXPECT_EQ(recordField, c.record ? c.record : "refused") << "stage record";

    const SPEC_GAME_MAP_M_ITEM* row = LocalDataManager::GetMapSpec(level);
    const std::string rowField = row ? RowToJson(*row).value(c.field, nlohmann::json()).dump() : "refused";
    EXPECT_EQ(rowField, c.row ? c.row : "refused") << "stage row";
  }
  LocalDataManager::ClearCaches();
}
