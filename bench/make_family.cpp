// make-family: writes the made-up family directory that the whole-run
// benchmark times kinlist on.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/family_pages.h"

namespace {

constexpr const char* usage_text =
    "Usage: make-family DIRECTORY [SEED [PAGES]]\n"
    "Writes PAGES made-up family pages (601 unless given) into DIRECTORY, which\n"
    "must not exist yet. The same SEED (1 unless given) gives the same bytes.\n";

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4 || std::string(argv[1]) == "--help") {
    std::fputs(usage_text, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  const std::filesystem::path directory = argv[1];
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  kinlist::bench::FamilyShape shape;
  if (argc > 3) shape.page_count = std::atoi(argv[3]);

  std::error_code error;
  if (!std::filesystem::create_directory(directory, error)) {
    std::fprintf(stderr, "make-family: cannot create %s: %s\n", directory.c_str(),
                 error ? error.message().c_str() : "it exists already");
    return 1;
  }
  std::size_t total = 0;
  const auto pages = kinlist::bench::make_family(seed, shape);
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
