/*
 * Tests how a JSON table source is packed into the text of a shipped data file. The first test
 * repacks the sources in the working tree and compares the results with the packed files there.
 * The second opens a packed text with the same password and reads the rows back, and the third
 * feeds in faulty sources, for which Pack must return an error.
 */
#include "data/TablePacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "LocalDataTestSupport.h"
#include "data/DefineKey.h"
#include "data/LocalData_Serializer.h"
#include "data/TableEnvelope.h"

using namespace Tarvello::LocalData;
using localdata_test::ReadFile;
namespace fs = std::filesystem;

namespace {
const fs::path kRepo = fs::path(BS_TEST_SOURCE_DIR).parent_path();
constexpr const char* kPassword = "Xy7#kP!q2@Lm9&Zr";
}  // namespace

// The committed packaged files are exactly what their sources pack to (the build repacks them).
TEST(TablePacker, CommittedTableFilesMatchTheirSources) {
  auto settings = nlohmann::json::parse(ReadFile(kRepo / "assets/Settings/build_settings.json"));
  ASSERT_TRUE(settings.contains("LocalDataPassword"));
  std::string password = settings["LocalDataPassword"];
  EXPECT_EQ(password.size(), 16u);
  // Names are collected and compared as a set at the end, so an added or a removed source fails
  // even when each remaining file matches.
  std::set<std::string> tables;
  for (const auto& e : fs::directory_iterator(kRepo / "assets-src/LocalData")) {
    if (e.path().extension() != ".json") continue;
    auto packed = TablePacker::Pack(ReadFile(e.path()), password);
    ASSERT_TRUE(packed) << e.path() << ": " << packed.error().message;
    EXPECT_EQ(e.path().stem().string(), packed->table) << "a source is named after its table";
    fs::path file = kRepo / "assets/LocalData" / packed->fileName;
    ASSERT_TRUE(fs::exists(file)) << file << " is missing: build to pack it";
    // Comparing whole texts works only because packing is deterministic: the same source and
    // password have to give the same text.
    EXPECT_EQ(ReadFile(file), packed->text) << file << " is out of date: build to repack it";
    tables.insert(packed->table);
  }
  EXPECT_EQ(tables, (std::set<std::string>{"SPEC_ITEM", "SPEC_ITEM_PRICE_M", "SPEC_OPTION", "SPEC_HONEY_PRICE",
                                           "SPEC_DAILY_REWARD", "SPEC_PACKAGE_ITEM_M"}));
}

TEST(TablePacker, KeysRowsByTheirIdAndKeepsTheSourceOrder) {
  // Id 3 stands before id 1, so sorting by id would show: the first entry read back must have key
  // 3. Row 3 has an empty value and row 1 has none, and the two must stay apart as "" and nullopt.
  // The comment field is accepted but leaves no trace in the packed text, as the last check shows
  // by leaving it out.
  auto packed = TablePacker::Pack(R"({"table":"SPEC_OPTION","comment":"c","rows":[
      {"oid":3,"key":"B","value":""},{"oid":1,"key":"A"}]})", kPassword);
  ASSERT_TRUE(packed) << packed.error().message;
  EXPECT_EQ(packed->fileName, DefineKey::FileName_SPEC_OPTION);
  auto back = LocalData_Serializer().Deserialize<SPEC_OPTION>(*TableEnvelope::Open(packed->text, kPassword));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->SPEC_OPTION_Dic->size(), 2u);
  EXPECT_EQ(back->SPEC_OPTION_Dic->entries()[0].key, 3);
  EXPECT_TRUE((*back->Find(3) == SPEC_OPTION_ITEM{3, "B", ""}));
  EXPECT_TRUE((*back->Find(1) == SPEC_OPTION_ITEM{1, "A", std::nullopt}));
  // The same source packs to the same text.
  EXPECT_EQ(TablePacker::Pack(R"({"table":"SPEC_OPTION","rows":[{"oid":3,"key":"B","value":""},{"oid":1,"key":"A"}]})",
                              kPassword)->text,
            packed->text);
}

TEST(TablePacker, RefusesSourcesWithMistakes) {
  // Among the less obvious rows, "kee" is an unknown field, 3000000000 exceeds the 32-bit maximum
  // of 2147483647, and the id 1 appears twice.
  const char* bad[] = {
      "not json",
      R"({"rows":[]})",
      R"({"table":"SPEC_NOTHING","rows":[]})",
      R"({"table":"SPEC_OPTION"})",
      R"({"table":"SPEC_OPTION","rows":[],"extra":1})",
      R"({"table":"SPEC_OPTION","rows":[{"oid":1,"kee":"typo"}]})",
      R"({"table":"SPEC_OPTION","rows":[{"oid":1,"value":5}]})",
      R"({"table":"SPEC_OPTION","rows":[{"oid":"1"}]})",
      R"({"table":"SPEC_OPTION","rows":[{"oid":3000000000}]})",
      R"({"table":"SPEC_OPTION","rows":[{"oid":1},{"oid":1}]})",
      R"({"table":"SPEC_OPTION","rows":[5]})",
  };
  for (const char* source : bad) EXPECT_FALSE(TablePacker::Pack(source, kPassword)) << source;
}
