#pragma once

// Headless Chromium as a command: found on the machine, started with a
// fresh profile and the flags that keep it off the network, it loads one
// page and prints the DOM it built.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dom_tree.h"
#include "test_support.h"

namespace kinlist::testing {

// The program of that name on PATH, or nothing.
std::optional<std::filesystem::path> find_on_path(const std::string& name);

// The browser to run: the program that the environment variable CHROMIUM
// names (a path, or a name looked up on PATH), else "chromium" or
// "chromium-browser" on PATH. Nothing when none is found.
std::optional<std::filesystem::path> find_chromium();

// The bytes with every byte outside the unreserved characters and "/"
// percent-encoded.
std::string url_escaped(std::string_view bytes);

// The file: URL of an absolute path, escaped as url_escaped() does.
std::string file_url(const std::filesystem::path& file);

// The arguments after the program's path for a headless run that keeps to
// itself: no GPU, no network of its own (no QUIC, background fetches,
// component updates or sync), the profile in `profile_dir`, and without the
// sandbox when running as root, where Chromium refuses to start with it.
std::vector<std::string> headless_arguments(const std::filesystem::path& profile_dir);

// Loads `url` and returns Chromium's run; its standard output holds the
// serialised DOM. `scratch` (an empty directory) takes the profile and
// stands in for HOME, so that the tester's own settings are neither read
// nor written.
// `extra` are further arguments for Chromium.
ProcessResult dump_dom(const std::filesystem::path& chromium, const std::string& url,
                       const std::filesystem::path& scratch,
                       const std::vector<std::string>& extra = {});

// Chromium's picture of `url` in a window of `width` by `height` pixels,
// without scroll bars, as a PNG file `png`.
ProcessResult take_screenshot(const std::filesystem::path& chromium, const std::string& url,
                              const std::filesystem::path& scratch,
                              const std::filesystem::path& png, int width, int height);

// Chromium's print of `url` as the PDF file `pdf`, as its print dialogue
// makes it, less the header and footer that name the page and the date.
ProcessResult print_to_pdf(const std::filesystem::path& chromium, const std::string& url,
                           const std::filesystem::path& scratch, const std::filesystem::path& pdf);

// Loads `file` into a frame of `width` by `height` CSS pixels and, once it
// has loaded, runs `function_body` (JavaScript) with the frame's document
// as `document`; returns the text it returns, or nothing when the run
// failed (`run` then says why).
std::optional<std::string> evaluate_in_frame(const std::filesystem::path& chromium,
                                             const std::filesystem::path& file,
                                             const std::filesystem::path& scratch, int width,
                                             int height, std::string_view function_body,
                                             ProcessResult& run);

// A hash of a file's bytes (32-bit FNV-1a), as load_following_links()
// gives it for what a link leads to.
std::uint32_t content_hash(std::string_view bytes);

// Where a link leads a browser.
struct FollowedLink {
  std::string url;  // the address Chromium makes of the link's target
  bool reads_a_file = false;
  // Of what Chromium reads at that address, where it reads a file.
  std::size_t size = 0;
  std::uint32_t hash = 0;
};

// A file as Chromium built its document, with every link of it followed.
struct LoadedPage {
  std::unique_ptr<DomNode> dom;
  std::vector<FollowedLink> links;  // one for each <a> of `dom`, in document order
};

struct LoadedPages {
  ProcessResult run;
  std::vector<LoadedPage> pages;  // one for each file asked for, in that order
};

// Loads every one of `files` in one headless run, each as a frame of a page
// of the test's own in `scratch` (an empty directory), so that Chromium
// reads it as it reads any page from its file: URL; then it reads what each
// link's address leads to, as a click would, and hands back the frames'
// documents. Only the file: pages may read each other
// (--allow-file-access-from-files). The run fails where a frame's document
// could not be read.
LoadedPages load_following_links(const std::filesystem::path& chromium,
                                 const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& scratch);

}  // namespace kinlist::testing
