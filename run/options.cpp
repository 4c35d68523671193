#include "run/options.h"

#include <optional>
#include <string_view>

namespace kinlist {
namespace {

// One option of the command line. A new option is one more row of the
// table below, with the function that records it in `Options`.
struct KnownOption {
  char short_name;  // '\0' for an option without a short form
  std::string_view long_name;
  // What its value is called in a complaint; empty for an option that
  // takes no value.
  std::string_view value_name;
  // Records the option; returns the complaint about its value, if any.
  std::string (*apply)(Options& options, const std::string& value);
};

std::string ask_for(Options& options, Request request) {
  if (options.request == Request::run) options.request = request;
  return "";
}

constexpr KnownOption option_table[] = {
    {'C', "directory", "a directory name",
     [](Options& options, const std::string& value) {
       options.directories.push_back(value);
       return std::string();
     }},
    {'\0', "check", "",
     [](Options& options, const std::string&) {
       options.check = true;
       return std::string();
     }},
    {'\0', "charts", "",
     [](Options& options, const std::string&) {
       options.charts = true;
       return std::string();
     }},
    {'\0', "help", "",
     [](Options& options, const std::string&) { return ask_for(options, Request::help); }},
    {'\0', "version", "",
     [](Options& options, const std::string&) { return ask_for(options, Request::version); }},
};

const KnownOption* find_short(char name) {
  for (const KnownOption& known : option_table) {
    if (known.short_name != '\0' && known.short_name == name) return &known;
  }
  return nullptr;
}

const KnownOption* find_long(std::string_view name) {
  for (const KnownOption& known : option_table) {
    if (known.long_name == name) return &known;
  }
  return nullptr;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      parsed.error = "unexpected argument " + quoted(argument);
      break;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }

    // Which option, as the user wrote it, and the value in the same
    // argument, if there is one.
    const KnownOption* known = nullptr;
    std::string written;
    std::optional<std::string> value;
    if (argument[1] == '-') {
      const std::size_t equals = argument.find('=');
      written = argument.substr(0, equals);
      known = find_long(std::string_view(written).substr(2));
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else {
      written = argument.substr(0, 2);
      known = find_short(argument[1]);
      if (argument.size() > 2) value = argument.substr(2);
    }
    if (known == nullptr) {
      parsed.error = "unknown option " + quoted(written);
      break;
    }

    if (known->value_name.empty()) {
      if (value) {
        parsed.error = "option " + quoted(written) + " takes no value";
        break;
      }
      parsed.error = known->apply(parsed.options, "");
      continue;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        parsed.error = "option " + quoted(written) + " needs " + std::string(known->value_name);
        break;
      }
      value = arguments[++i];
    }
    if (value->empty()) {
      parsed.error = "option " + quoted(written) + " needs " + std::string(known->value_name) +
                     ", not an empty one";
      break;
    }
    parsed.error = known->apply(parsed.options, *value);
  }
  // A check only reads; the charts are written by a run.
  if (parsed.error.empty() && parsed.options.check && parsed.options.charts) {
    parsed.error = "--check only reads and --charts writes; give one of them";
  }
  if (!parsed.error.empty()) parsed.options = Options{};
  return parsed;
}

}  // namespace kinlist
