/*
 * Checks how texts from records become numbers and back. TryInt and TryFloat give an empty
 * optional for a text they refuse, while ToInt and ToFloat log the field's name and return the
 * caller's default. Format writes a double as text that TryFloat can read again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/NumberText.h"
#include "engine/Log.h"

using Tarvello::LocalData::NumberText;

TEST(NumberText, IntegersAndFloatsFromRecordTexts) {
  struct IntCase {
    const char* text;
    std::optional<int32_t> value;
  };
  // Blanks around the number and a single sign are fine. 3.0 and 1e3 are refused although their
  // values are whole, and 2147483648 is one past the largest 32-bit int.
  const IntCase ints[] = {
      {"30", 30},         {" 30 ", 30},      {"+7", 7},  {"-12", -12}, {"2147483647", std::numeric_limits<int32_t>::max()},
      {"2147483648", {}}, {"", {}},          {"3.0", {}}, {"1e3", {}},  {"12a", {}},
      {"--1", {}},        {"+-1", {}},       {"0x10", {}},
  };
  for (const IntCase& c : ints) EXPECT_EQ(NumberText::TryInt(c.text), c.value) << "'" << c.text << "'";

  struct FloatCase {
    const char* text;
    std::optional<float> value;
  };
  const FloatCase floats[] = {
      {"1500", 1500.0f}, {" 2.5", 2.5f}, {"-0.25", -0.25f}, {"1e3", 1000.0f}, {"inf", {}},
      {"nan", {}},       {"", {}},      {"1,5", {}},       {"1e99", {}},     {"3.", 3.0f},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(NumberText::TryFloat(c.text), c.value) << "'" << c.text << "'";
}

TEST(NumberText, ANumberWrittenAsTextReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole values below 1e15 are written in full, because TryInt refuses an exponent; from 1e15 on
  // the exponent form appears. Negative zero loses its sign.
  const Case cases[] = {
      {3000.0, "3000"},   {15000000.0, "15000000"}, {-12.0, "-12"},     {-0.0, "0"},
      {2.5, "2.5"},       {0.1, "0.1"},             {1500.25, "1500.25"}, {999999999999999.0, "999999999999999"},
      {1e15, "1e+15"},    {1e20, "1e+20"},          {1e-7, "1e-07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::Format(c.value), c.text) << c.value;
    auto back = NumberText::TryFloat(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_FLOAT_EQ(*back, static_cast<float>(c.value)) << c.text;
  }
  EXPECT_EQ(NumberText::TryInt(NumberText::Format(15000000.0)), 15000000) << "whole numbers read back as integers";
}

TEST(NumberText, ABadNumberIsLoggedAndGivesTheDefault) {
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  EXPECT_EQ(NumberText::ToInt(std::optional<std::string>("12"), 0, "balls"), 12);
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_EQ(NumberText::ToInt(std::optional<std::string>("twelve"), 30, "balls"), 30);
  EXPECT_TRUE(log.Contains("balls"));
  EXPECT_EQ(NumberText::ToInt(std::optional<std::string>(), 0, "cluster_count"), 0);
  EXPECT_TRUE(log.Contains("cluster_count is unset"));
  EXPECT_FLOAT_EQ(NumberText::ToFloat(std::optional<std::string>("x"), 1000.0f, "star_point_1"), 1000.0f);
  // Three bad values gave one line each, and the good "12" gave none.
  EXPECT_EQ(log.lines().size(), 3u);
  engine::Log::SetStderr(true);
}
