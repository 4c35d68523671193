// make-family: writes the made-up family directory that the whole-run
// benchmark times kinlist on.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/family_pages.h"
#include "bench/small_family.h"

namespace {

constexpr const char* usage_text =
    "Usage: make-family [--text-heavy | --small [--broken-links N]] DIRECTORY\n"
    "                   [SEED [PAGES [MEGABYTES]]]\n"
    "Writes PAGES made-up family pages (601 unless given) into DIRECTORY, which\n"
    "must not exist yet. The same SEED (1 unless given) gives the same bytes.\n"
    "With MEGABYTES, every page size is scaled so that the pages come to about\n"
    "that many megabytes (10^6 bytes) in all.\n"
    "  --text-heavy      the narrative of every page in its residence section,\n"
    "                    four pages of 1 MB, the parents of each page among the\n"
    "                    pages before it\n"
    "  --small           pages of a title with a life span, two parent links and\n"
    "                    one documents line (no MEGABYTES)\n"
    "  --broken-links N  with --small, N of the links name no page\n";

enum class Kind { bench, text_heavy, small };

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

std::size_t total_bytes(const std::vector<kinlist::bench::FamilyPage>& pages) {
  std::size_t total = 0;
  for (const auto& page : pages) total += page.bytes.size();
  return total;
}

// The shape whose pages come to about `bytes` in all: the page sizes are
// scaled until the total is within 2 percent (the sections of a page have
// a size of their own, so one scaling does not get there).
kinlist::bench::FamilyShape scaled_to(std::uint64_t seed, kinlist::bench::FamilyShape shape,
                                      double bytes) {
  const kinlist::bench::FamilyShape base = shape;
  double factor = 1;
  for (int round = 0; round < 8; ++round) {
    const double total = static_cast<double>(total_bytes(kinlist::bench::make_family(seed, shape)));
    if (total > bytes * 0.98 && total < bytes * 1.02) break;
    factor *= bytes / total;
    const auto scale = [factor](std::size_t size) {
      return std::max<std::size_t>(64,
                                   static_cast<std::size_t>(static_cast<double>(size) * factor));
    };
    shape.small_page_bytes = scale(base.small_page_bytes);
    shape.medium_page_bytes = std::max(shape.small_page_bytes + 1, scale(base.medium_page_bytes));
    shape.big_page_bytes = scale(base.big_page_bytes);
  }
  return shape;
}

}  // namespace

int main(int argc, char** argv) {
  Kind kind = Kind::bench;
  int broken_links = 0;
  int at = 1;
  for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
    const std::string option = argv[at];
    if (option == "--help") {
      std::fputs(usage_text, stdout);
      return 0;
    }
    if (option == "--text-heavy") {
      kind = Kind::text_heavy;
    } else if (option == "--small") {
      kind = Kind::small;
    } else if (option == "--broken-links" && at + 1 < argc) {
      broken_links = std::atoi(argv[++at]);
    } else {
      std::fprintf(stderr, "make-family: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  const int left = argc - at;
  if (left < 1 || left > 4 || (kind == Kind::small && left > 3) ||
      (broken_links != 0 && kind != Kind::small)) {
    std::fputs(usage_text, stderr);
    return 2;
  }
  const std::filesystem::path directory = argv[at];
  const std::uint64_t seed = left > 1 ? std::strtoull(argv[at + 1], nullptr, 10) : 1;
  kinlist::bench::FamilyShape shape =
      kind == Kind::text_heavy ? kinlist::bench::text_heavy_shape() : kinlist::bench::FamilyShape{};
  if (left > 2) shape.page_count = std::atoi(argv[at + 2]);
  if (left > 3) shape = scaled_to(seed, shape, std::strtod(argv[at + 3], nullptr) * 1e6);

  std::error_code error;
  if (!std::filesystem::create_directory(directory, error)) {
    std::fprintf(stderr, "make-family: cannot create %s: %s\n", directory.c_str(),
                 error ? error.message().c_str() : "it exists already");
    return 1;
  }
  std::size_t total = 0;
  const auto pages = kind == Kind::small
                         ? kinlist::bench::make_small_family(seed, shape.page_count, broken_links)
                         : kinlist::bench::make_family(seed, shape);
  for (const auto& page : pages) {
    if (!write_file(directory / page.name, page.bytes)) {
      std::fprintf(stderr, "make-family: cannot write %s\n", (directory / page.name).c_str());
      return 1;
    }
    total += page.bytes.size();
  }
  if (!write_file(directory / "kinlist.txt", "The made-up family\r\nsix generations\r\n")) {
    std::fprintf(stderr, "make-family: cannot write the settings file\n");
    return 1;
  }
  std::printf("%zu pages, %zu bytes, in %s\n", pages.size(), total, directory.c_str());
  return 0;
}
