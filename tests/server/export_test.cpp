// Moving scores between stores: the export text and its reader.
#include "export_format.h"
#include "score_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace pd::scores {
namespace {

TEST(ExportFormat, RowsSurviveTheTripIntoAnotherStore) {
  const auto dir = std::filesystem::temp_directory_path() / ("pdscores-export-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto from = OpenStore("sqlite:" + (dir / "from.db").string());
  const std::string sid(32, 'e');
  from->Import({{0, 0, "Вася", "Россия", 10, 1000}, {0, 2, "a\\b", "", 0, 2000}, {0, 1, "<x>", "y|z", 5, 3000, sid}});
  from->Delete(from->All().at(0).Id);  // ids need not be dense
  const std::string text = WriteExport(from->All());
  EXPECT_EQ(text, "pdscores-export\t2\n2\t0\t2000\ta\\\\b\t\t\n1\t5\t3000\t<x>\ty|z\t" + sid + "\n");

  std::vector<TScoreRow> rows;
  std::string error;
  ASSERT_TRUE(ReadExport(text, TLimits{}, rows, error)) << error;
  auto to = OpenStore("sqlite:" + (dir / "to.db").string());
  to->Import(rows);
  const auto moved = to->All();
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].Name, "a\\b");
  EXPECT_EQ(moved[0].Difficulty, 2);
  EXPECT_EQ(moved[1].Country, "y|z");
  EXPECT_EQ(moved[1].CreatedAt, 3000);
  EXPECT_EQ(moved[1].SubmissionId, sid);
  EXPECT_EQ(WriteExport(to->All()), text);
  // The game resending that score after the restore is told it is stored, and it stays once.
  EXPECT_EQ(to->Import({rows[1]}), 0u) << "a score with its submission id is not stored twice";
  EXPECT_EQ(to->All().size(), 2u);
  // An id the store holds for another score stops the import, and nothing of it is added.
  std::vector<TScoreRow> clash = {{0, 0, "New", "", 1, 4000}, {0, 1, "<x>", "y|z", 6, 3000, sid}};
  EXPECT_THROW(to->Import(clash), std::runtime_error);
  EXPECT_EQ(to->All().size(), 2u);

  // An export from before the submission ids still reads, its scores without one.
  ASSERT_TRUE(ReadExport("pdscores-export\t1\n0\t7\t1\tOld\tLand\n", TLimits{}, rows, error)) << error;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "Old");
  EXPECT_EQ(rows[0].SubmissionId, "");
  std::filesystem::remove_all(dir);
}

TEST(ExportFormat, ABadLineRefusesTheWholeImport) {
  const std::string head = "pdscores-export\t1\n";
  const std::string good = "0\t10\t1000\tName\tLand\n";
  const std::string head2 = "pdscores-export\t2\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "line 0: empty"},
      {"pdscores-export\t3\n", "line 1: not a pdscores export of version 1 or 2"},
      {head2 + good, "line 2: not six fields"},
      {head + "0\t10\t1000\tName\tLand\t\n", "line 2: not five fields"},
      {head2 + "0\t10\t1000\tName\tLand\t" + std::string(32, 'A') + "\n", "line 2: bad submission id"},
      {head2 + "0\t10\t1000\tName\tLand\t" + std::string(31, 'a') + "\n", "line 2: bad submission id"},
      {head + good + "0\t10\t1000\tName\n", "line 3: not five fields"},
      {head + "3\t10\t1000\tName\tLand\n", "line 2: bad difficulty"},
      {head + "0\t-1\t1000\tName\tLand\n", "line 2: bad score"},
      {head + "0\t10000001\t1000\tName\tLand\n", "line 2: bad score"},
      {head + "0\t1\tx\tName\tLand\n", "line 2: bad date"},
      {head + "0\t1\t1\t\tLand\n", "line 2: bad name"},
      {head + "0\t1\t1\tA\\tB\tLand\n", "line 2: bad name"},     // a tab is no game text
      {head + "0\t1\t1\tA\\q\tLand\n", "line 2: bad name"},      // no such escape
      {head + "0\t1\t1\t\xE4\xB8\xAD\tLand\n", "line 2: bad name"},  // not in code page 1251
      {head + "0\t1\t1\tName\t" + std::string(33, 'c') + "\n", "line 2: bad country"},
      {head + good + "0\t1\t1\tName\tLand", "line 3: no line end"},
  };
  for (const auto& [text, why] : cases) {
    std::vector<TScoreRow> rows;
    std::string error;
    EXPECT_FALSE(ReadExport(text, TLimits{}, rows, error)) << text;
    EXPECT_EQ(error, why) << text;
    EXPECT_TRUE(rows.empty());
  }
}

}  // namespace
}  // namespace pd::scores
