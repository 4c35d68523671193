#include "headless_chromium.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace kinlist::testing {
namespace {

bool is_executable_file(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> find_chromium() {
  if (const char* chosen = std::getenv("CHROMIUM"); chosen && *chosen) {
    const std::string name = chosen;
    // A setting that names nothing runnable is a mistake to report, not a
    // reason to skip: hand it on and let the start fail.
    if (name.find('/') != std::string::npos) return std::filesystem::path(name);
    return find_on_path(name).value_or(std::filesystem::path(name));
  }
  for (const char* name : {"chromium", "chromium-browser"}) {
    if (auto found = find_on_path(name)) return found;
  }
  return std::nullopt;
}

std::string url_escaped(std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

std::string file_url(const std::filesystem::path& file) {
  return "file://" + url_escaped(file.string());
}

std::vector<std::string> headless_arguments(const std::filesystem::path& profile_dir) {
  std::vector<std::string> arguments = {
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--user-data-dir=" + profile_dir.string(),
  };
  if (::geteuid() == 0) arguments.push_back("--no-sandbox");
  return arguments;
}

namespace {

// Runs headless Chromium on `url` with `flags` beside the usual ones, with
// `scratch` as its home.
ProcessResult run_headless(const std::filesystem::path& chromium, const std::string& url,
                           const std::filesystem::path& scratch,
                           const std::vector<std::string>& flags) {
  const std::filesystem::path home = scratch / "home";
  std::filesystem::create_directories(home);
  std::vector<std::string> argv = {chromium.string()};
  for (std::string& argument : headless_arguments(scratch / "profile")) {
    argv.push_back(std::move(argument));
  }
  argv.insert(argv.end(), flags.begin(), flags.end());
  argv.push_back(url);
  ProcessOptions options;
  options.env = {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_CACHE_HOME", (home / ".cache").string()},
      // Headless needs no display; without one the launcher cannot pop up
      // a message box on the tester's desktop either.
      {"DISPLAY", std::nullopt},
      {"WAYLAND_DISPLAY", std::nullopt},
  };
  options.timeout_seconds = 60;
  return run_process(argv, options);
}

}  // namespace

ProcessResult dump_dom(const std::filesystem::path& chromium, const std::string& url,
                       const std::filesystem::path& scratch,
                       const std::vector<std::string>& extra) {
  std::vector<std::string> flags = extra;
  flags.push_back("--dump-dom");
  return run_headless(chromium, url, scratch, flags);
}

ProcessResult take_screenshot(const std::filesystem::path& chromium, const std::string& url,
                              const std::filesystem::path& scratch,
                              const std::filesystem::path& png, int width, int height) {
  return run_headless(
      chromium, url, scratch,
      {"--hide-scrollbars", "--window-size=" + std::to_string(width) + "," + std::to_string(height),
       "--screenshot=" + png.string()});
}

ProcessResult print_to_pdf(const std::filesystem::path& chromium, const std::string& url,
                           const std::filesystem::path& scratch, const std::filesystem::path& pdf) {
  return run_headless(chromium, url, scratch,
                      {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()});
}

std::optional<std::string> evaluate_in_frame(const std::filesystem::path& chromium,
                                             const std::filesystem::path& file,
                                             const std::filesystem::path& scratch, int width,
                                             int height, std::string_view function_body,
                                             ProcessResult& run) {
  std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><script>\n";
  page += "function measure(frame) {\n  const result = document.getElementById('result');\n";
  page += "  try {\n    result.textContent = String(new Function('document', ";
  page += "document.getElementById('body').textContent)(frame.contentDocument));\n";
  page += "  } catch (error) {\n    result.textContent = 'error: ' + error;\n  }\n}\n";
  page += "</script></head><body style=\"margin: 0\">\n<pre id=\"result\"></pre>\n";
  page += "<script type=\"text/plain\" id=\"body\">";
  page += function_body;
  page += "</script>\n<iframe style=\"border: 0; width: " + std::to_string(width) +
          "px; height: " + std::to_string(height) + "px\" src=\"" + file_url(file) +
          "\" onload=\"measure(this)\"></iframe>\n</body></html>\n";
  const std::filesystem::path frame_file = scratch / "measure.htm";
  write_file(frame_file, page);
  run = dump_dom(chromium, file_url(frame_file), scratch, {"--allow-file-access-from-files"});
  if (run.status != 0) return std::nullopt;
  const std::unique_ptr<DomNode> dom = parse_dom(run.out);
  for (const DomNode* pre : elements_named(*dom, "pre")) {
    if (pre->attribute("id") != "result") continue;
    const std::string result = text_of(*pre);
    if (result.empty() || result.starts_with("error: ")) {
      run.err += "the measure gave '" + result + "'\n";
      return std::nullopt;
    }
    return result;
  }
  run.err += "no result\n";
  return std::nullopt;
}

std::uint32_t content_hash(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 16777619u;
  }
  return hash;
}

namespace {

// The script of the page that holds the frames. When a frame has loaded,
// it puts the frame's document, as Chromium serialises it, into the
// placeholder before the frame, and a <span> for each of its links with
// the address the link resolves to and the size and hash of what a
// request for that address reads (its bytes taken one for one through the
// x-user-defined character set), as Chromium reads a page a click leads
// to.
constexpr std::string_view frames_script = R"(
function read(url) {
  try {
    const request = new XMLHttpRequest();
    request.open('GET', url, false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
    return request.status === 0 || request.status === 200 ? request.responseText : null;
  } catch (error) {
    return null;
  }
}
function hash(bytes) {
  let value = 2166136261;
  for (let at = 0; at !== bytes.length; ++at) {
    value ^= bytes.charCodeAt(at) & 255;
    value = Math.imul(value, 16777619) >>> 0;
  }
  return value;
}
function report(frame, index) {
  const out = document.getElementById('page-' + index);
  const page = frame.contentDocument;
  if (!page) return;
  const dom = document.createElement('pre');
  dom.textContent = page.documentElement.outerHTML;
  out.appendChild(dom);
  for (const link of page.querySelectorAll('a')) {
    const followed = document.createElement('span');
    followed.setAttribute('url', link.href);
    const bytes = read(link.href);
    if (bytes !== null) {
      followed.setAttribute('size', String(bytes.length));
      followed.setAttribute('hash', String(hash(bytes)));
    }
    out.appendChild(followed);
  }
}
)";

}  // namespace

LoadedPages load_following_links(const std::filesystem::path& chromium,
                                 const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& scratch) {
  std::string frames = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><script>";
  frames += frames_script;
  frames += "</script></head><body>\n";
  for (std::size_t index = 0; index < files.size(); ++index) {
    const std::string number = std::to_string(index);
    frames += "<div id=\"page-" + number + "\"></div><iframe src=\"" + file_url(files[index]) +
              "\" onload=\"report(this, " + number + ")\"></iframe>\n";
  }
  frames += "</body></html>\n";
  const std::filesystem::path frames_file = scratch / "frames.htm";
  write_file(frames_file, frames);

  LoadedPages loaded;
  loaded.run =
      dump_dom(chromium, file_url(frames_file), scratch, {"--allow-file-access-from-files"});
  if (loaded.run.status != 0) return loaded;
  const std::unique_ptr<DomNode> outer = parse_dom(loaded.run.out);
  for (std::size_t index = 0; index < files.size(); ++index) {
    const std::string id = "page-" + std::to_string(index);
    const auto divs = elements_named(*outer, "div");
    const auto out = std::find_if(divs.begin(), divs.end(),
                                  [&](const DomNode* div) { return div->attribute("id") == id; });
    const auto dom =
        out == divs.end() ? std::vector<const DomNode*>{} : elements_named(**out, "pre");
    if (dom.size() != 1) {
      loaded.run.status = -1;
      loaded.run.err += "the document of " + files[index].string() + " was not read\n";
      return loaded;
    }
    LoadedPage page;
    page.dom = parse_dom(text_of(*dom[0]));
    for (const DomNode* span : elements_named(**out, "span")) {
      FollowedLink link;
      link.url = span->attribute("url");
      link.reads_a_file = span->attributes.contains("size");
      if (link.reads_a_file) {
        link.size = std::stoul(span->attribute("size"));
        link.hash = static_cast<std::uint32_t>(std::stoul(span->attribute("hash")));
      }
      page.links.push_back(std::move(link));
    }
    loaded.pages.push_back(std::move(page));
  }
  return loaded;
}

}  // namespace kinlist::testing
