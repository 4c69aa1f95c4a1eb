// pack_tables: packs data-table sources (JSON) into their packaged files.
//
//   pack_tables --settings assets/Settings/build_settings.json --out assets/LocalData [--check] SOURCE...
//
// Each SOURCE names its table; the output file takes the table's DefineKey name. A file whose bytes
// already match is left untouched. With --check nothing is written and the tool fails when a packaged
// file is missing or differs from its source. The password comes from the settings file
// ("LocalDataPassword") and is never printed.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TablePacker.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using Tarvello::LocalData::TablePacker;

namespace {
int Usage() {
  std::fprintf(stderr, "usage: pack_tables --settings FILE --out DIR [--check] SOURCE.json...\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  fs::path settings, out;
  bool check = false;
  std::vector<fs::path> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--settings" && i + 1 < argc) {
      settings = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--check") {
      check = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      sources.emplace_back(a);
    }
  }
  if (settings.empty() || out.empty() || sources.empty()) return Usage();

  auto settingsText = engine::ReadFileText(settings);
  nlohmann::json doc = settingsText ? nlohmann::json::parse(*settingsText, nullptr, false) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("LocalDataPassword") || !doc["LocalDataPassword"].is_string() ||
      doc["LocalDataPassword"].get<std::string>().empty()) {
    std::fprintf(stderr, "pack_tables: %s holds no \"LocalDataPassword\"\n", settings.c_str());
    return 1;
  }
  const std::string password = doc["LocalDataPassword"].get<std::string>();

  int failures = 0;
  std::set<std::string> tables;
  for (const fs::path& source : sources) {
    auto text = engine::ReadFileText(source);
    if (!text) {
      std::fprintf(stderr, "pack_tables: cannot read %s\n", source.c_str());
      ++failures;
      continue;
    }
    auto packed = TablePacker::Pack(*text, password);
    if (!packed) {
      std::fprintf(stderr, "pack_tables: %s: %s\n", source.c_str(), packed.error().message.c_str());
      ++failures;
      continue;
    }
    if (!tables.insert(packed->table).second) {
      std::fprintf(stderr, "pack_tables: %s: table %s has another source too\n", source.c_str(), packed->table.c_str());
      ++failures;
      continue;
    }
    fs::path target = out / packed->fileName;
    auto current = engine::ReadFileText(target);
    if (current && *current == packed->text) continue;
    if (check) {
      std::fprintf(stderr, "pack_tables: %s is %s; rebuild to repack it from %s\n", target.c_str(),
                   current ? "out of date" : "missing", source.c_str());
      ++failures;
      continue;
    }
    if (!engine::WriteFileAtomic(target, packed->text)) {
      std::fprintf(stderr, "pack_tables: cannot write %s\n", target.c_str());
      ++failures;
      continue;
    }
    std::printf("pack_tables: %s -> %s (%zu record bytes)\n", packed->table.c_str(), target.c_str(),
                packed->bytes.size());
  }
  return failures == 0 ? 0 : 1;
}
