// chart-times: how long each file of the charts folder takes to make, in
// memory, for the family of the pages in the current directory; the files
// are made as a run makes them (make_chart_files) and let go. It shows
// whether a chart takes time that grows with its bytes: the charts of the
// earliest ancestors of a family are its largest.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "charts/chart_files.h"
#include "charts/chart_words.h"
#include "charts/charts_index.h"
#include "charts/event_chart.h"
#include "charts/person_chart.h"
#include "charts/person_links.h"
#include "charts/wall_page.h"
#include "host/posix_file_system.h"
#include "host/text_channels.h"
#include "run/family_pages.h"
#include "run/label_settings.h"

namespace {

constexpr const char* usage_text =
    "Usage: chart-times [--largest N] [--without-relationships]\n"
    "   or: chart-times --chart PAGE\n"
    "Reads the family of the pages in the current directory as kinlist --charts\n"
    "does, makes every file of its charts folder in memory, one after the other,\n"
    "and prints the time each kind of file takes, and the N largest files (10\n"
    "unless given) with their bytes, their time and the time a kilobyte.\n"
    "  --without-relationships  the person charts without the section that says\n"
    "                           how each person is related, then the other files\n"
    "  --chart PAGE             the chart of the person of PAGE without that\n"
    "                           section, made 21 times: the first time, when no\n"
    "                           one it names was made before, and the median\n";

using Clock = std::chrono::steady_clock;

// The peak of the process's resident memory so far, in MB.
double peak_megabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  double kilobytes = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kilobytes = std::atof(line + 6);
  }
  std::fclose(status);
  return kilobytes / 1024;
}

struct Made {
  std::string name;
  std::size_t bytes = 0;
  double seconds = 0;
};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void print_made(const char* what, const std::vector<Made>& made) {
  std::size_t bytes = 0;
  double seconds = 0;
  for (const Made& file : made) {
    bytes += file.bytes;
    seconds += file.seconds;
  }
  if (made.empty()) return;
  std::printf("%-22s %7zu files %12zu bytes %10.1f ms %8.2f us a file %7.2f us a KB\n", what,
              made.size(), bytes, seconds * 1e3, seconds * 1e6 / static_cast<double>(made.size()),
              bytes ? seconds * 1e6 * 1024 / static_cast<double>(bytes) : 0.0);
}

void print_largest(std::vector<Made> made, std::size_t count) {
  std::sort(made.begin(), made.end(),
            [](const Made& a, const Made& b) { return a.bytes > b.bytes; });
  if (made.size() > count) made.resize(count);
  std::printf("\nthe %zu largest files:\n", made.size());
  for (const Made& file : made) {
    std::printf("  %12zu bytes %10.2f ms %7.2f us a KB  %s\n", file.bytes, file.seconds * 1e3,
                file.seconds * 1e6 * 1024 / static_cast<double>(file.bytes), file.name.c_str());
  }
}

// The chart of the person of `page`, made again and again.
int time_one_chart(const kinlist::Family& family, const kinlist::LabelSet& labels,
                   kinlist::Language language, const std::string& page) {
  const auto person = std::find_if(family.people.begin(), family.people.end(),
                                   [&](const kinlist::Person& who) { return who.page == page; });
  if (person == family.people.end()) {
    std::fprintf(stderr, "chart-times: no person has the page %s\n", page.c_str());
    return 1;
  }
  const auto index = static_cast<kinlist::PersonIndex>(person - family.people.begin());
  kinlist::ChartParts links(family, labels, language);
  std::vector<double> times;
  std::size_t bytes = 0;
  for (int round = 0; round < 21; ++round) {
    const Clock::time_point start = Clock::now();
    bytes =
        kinlist::person_chart(family, labels, index, kinlist::default_generations, language, links)
            .size();
    times.push_back(seconds_since(start));
  }
  const double first = times.front();
  std::sort(times.begin() + 1, times.end());
  const double median = times[11];
  std::printf("%s: %zu bytes, the first time %.2f ms (%.2f us a KB), then %.2f ms (%.2f us a KB)\n",
              page.c_str(), bytes, first * 1e3, first * 1e6 * 1024 / static_cast<double>(bytes),
              median * 1e3, median * 1e6 * 1024 / static_cast<double>(bytes));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t largest = 10;
  bool relationships = true;
  std::string chart_page;
  for (int at = 1; at < argc; ++at) {
    if (std::strcmp(argv[at], "--largest") == 0 && at + 1 < argc) {
      largest = static_cast<std::size_t>(std::atol(argv[++at]));
    } else if (std::strcmp(argv[at], "--without-relationships") == 0) {
      relationships = false;
    } else if (std::strcmp(argv[at], "--chart") == 0 && at + 1 < argc) {
      chart_page = argv[++at];
    } else {
      std::fputs(usage_text, std::strcmp(argv[at], "--help") == 0 ? stdout : stderr);
      return std::strcmp(argv[at], "--help") == 0 ? 0 : 2;
    }
  }
  kinlist::PosixFileSystem files;
  kinlist::TextChannels channels(files);
  const kinlist::LabelSet settings = kinlist::load_label_settings(channels);
  // The charts' language and labels, as a run without --language has them.
  const kinlist::Language language = kinlist::charts_language(settings, std::nullopt);
  const kinlist::LabelSet labels = kinlist::labels_in(settings, language);
  std::vector<kinlist::UnreadablePage> unreadable;
  Clock::time_point start = Clock::now();
  const kinlist::Family family = kinlist::read_folder_family(
      channels, kinlist::family_page_names(files), settings, unreadable);
  std::printf("the family: %zu people, %zu with a page, read in %.1f ms, %.1f MB at the peak\n",
              family.people.size(),
              static_cast<std::size_t>(std::count_if(
                  family.people.begin(), family.people.end(),
                  [](const kinlist::Person& person) { return !person.page.empty(); })),
              seconds_since(start) * 1e3, peak_megabytes());

  if (!chart_page.empty()) return time_one_chart(family, labels, language, chart_page);

  std::vector<Made> person_charts, others;
  if (relationships) {
    std::vector<std::string> person_pages;
    for (const kinlist::Person& person : family.people) {
      if (!person.page.empty()) person_pages.push_back(person.page);
    }
    std::sort(person_pages.begin(), person_pages.end());
    start = Clock::now();
    const Clock::time_point whole = start;
    kinlist::make_chart_files(family, settings, {}, [&](kinlist::ChartFile&& file) {
      const bool person = std::binary_search(person_pages.begin(), person_pages.end(), file.name);
      (person ? person_charts : others)
          .push_back({file.name, file.bytes.size(), seconds_since(start)});
      start = Clock::now();
    });
    std::printf("every file of the folder made in %.1f ms\n\n", seconds_since(whole) * 1e3);
    print_made("person charts", person_charts);
    for (const Made& other : others) print_made(other.name.c_str(), {other});
  } else {
    kinlist::ChartParts links(family, labels, language);
    const Clock::time_point whole = Clock::now();
    for (kinlist::PersonIndex person = 0; person < family.people.size(); ++person) {
      if (family.people[person].page.empty()) continue;
      start = Clock::now();
      const std::string chart = kinlist::person_chart(
          family, labels, person, kinlist::default_generations, language, links);
      person_charts.push_back({family.people[person].page, chart.size(), seconds_since(start)});
    }
    const auto made = [&](std::string name, const auto& make) {
      start = Clock::now();
      const std::string bytes = make();
      others.push_back({std::move(name), bytes.size(), seconds_since(start)});
      std::printf("%s made, %.1f MB at the peak\n", others.back().name.c_str(), peak_megabytes());
    };
    for (const kinlist::EventPage& event : family.event_pages) {
      made(event.page, [&] { return kinlist::event_chart(family, labels, event, language); });
    }
    std::printf("person charts made, %.1f MB at the peak\n", peak_megabytes());
    // The wall in pieces, as a run writes it.
    start = Clock::now();
    std::size_t wall_bytes = 0;
    kinlist::wall_pieces(family, labels, language, kinlist::chart_piece_size,
                         [&](std::string&& piece) { wall_bytes += piece.size(); });
    others.push_back({kinlist::wall_file_name(family), wall_bytes, seconds_since(start)});
    std::printf("%s made, %.1f MB at the peak\n", others.back().name.c_str(), peak_megabytes());
    made("index.htm", [&] { return kinlist::charts_index(family, labels, language); });
    std::printf("every file of the folder made in %.1f ms\n\n", seconds_since(whole) * 1e3);
    print_made("person charts", person_charts);
    std::vector<Made> events(others.begin(), others.end() - 2);
    print_made("event charts", events);
    for (auto other = others.end() - 2; other != others.end(); ++other) {
      print_made(other->name.c_str(), {*other});
    }
  }
  std::vector<Made> all = person_charts;
  all.insert(all.end(), others.begin(), others.end());
  print_largest(all, largest);
  return 0;
}
