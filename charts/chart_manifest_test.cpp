#include "charts/chart_manifest.h"

#include <gtest/gtest.h>

#include "charts/content_hash.h"

namespace kinlist {
namespace {

const std::vector<ChartFile> files = {
    {"1900_a.htm", "<p>a</p>\r\n"},
    {"1850_b c.htm", ""},
    {"index.htm", "<p>the index</p>\r\n"},
};

ManifestEntry entry_of(const ChartFile& file) {
  return {file.name, file.bytes.size(), content_hash(file.bytes)};
}

TEST(ChartManifestTest, NamesEveryFileWithItsSizeAndHash) {
  const std::string text = manifest_text(files);
  EXPECT_TRUE(text.ends_with("10 " + content_hash_text(content_hash(files[0].bytes)) +
                             " 1900_a.htm\r\n0 ef46db3751d8e999 1850_b c.htm\r\n" +
                             std::to_string(files[2].bytes.size()) + " " +
                             content_hash_text(content_hash(files[2].bytes)) + " index.htm\r\n"))
      << text;

  const Manifest whole = read_manifest(text + std::string(manifest_end_line));
  EXPECT_EQ(whole.form, Manifest::Form::sized);
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(whole.entries, (std::vector<ManifestEntry>{entry_of(files[1]), entry_of(files[0]),
                                                       entry_of(files[2])}))
      << "sorted by name";
  ASSERT_NE(whole.find("index.htm"), nullptr);
  EXPECT_EQ(*whole.find("index.htm"), entry_of(files[2]));
  EXPECT_EQ(whole.find("notes.txt"), nullptr);
}

TEST(ChartManifestTest, TellsWhatAManifestIs) {
  const std::string text = manifest_text(files);
  const std::string first_two = text.substr(0, text.rfind("\r\n", text.find("index.htm")) + 2);
  const struct {
    const char* label;
    std::string bytes;
    Manifest::Form form;
    bool complete;
    std::size_t entries;
  } cases[] = {
      {"not yet ended: a run still wrote its charts", text, Manifest::Form::sized, false, 3},
      {"cut within its last line", first_two + "in", Manifest::Form::sized, false, 2},
      {"cut within its heading", text.substr(0, 20), Manifest::Form::unknown, false, 0},
      {"empty", "", Manifest::Form::unknown, false, 0},
      {"kinlist 1.02's, names only",
       "kinlist --charts wrote the files named below; a run with --charts replaces this folder "
       "whole\r\nindex.htm\r\n1900_a.htm\r\n",
       Manifest::Form::names_only, false, 2},
      {"someone else's file", "my list of files\r\nindex.htm\r\n", Manifest::Form::unknown, false,
       0},
      {"a line kinlist does not write", text + "index.htm\r\n", Manifest::Form::unknown, false, 0},
      {"a line after the end", text + std::string(manifest_end_line) + "1 0123456789abcdef x\r\n",
       Manifest::Form::unknown, false, 0},
      {"a hash of capitals", first_two + "1 0123456789ABCDEF x\r\n", Manifest::Form::unknown, false,
       0},
  };
  for (const auto& c : cases) {
    const Manifest manifest = read_manifest(c.bytes);
    EXPECT_EQ(manifest.form, c.form) << c.label;
    EXPECT_EQ(manifest.complete, c.complete) << c.label;
    EXPECT_EQ(manifest.entries.size(), c.entries) << c.label;
  }
}

}  // namespace
}  // namespace kinlist
