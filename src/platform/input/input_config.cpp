/*
 * Turns the input JSON into an InputConfig, checking every entry on the way. The readers append to
 * one shared list of problems, each line starting with the place in the document, such as
 * /axes/2/range. An entry that adds a problem is dropped while the others stay, so one mistake
 * does not cost the whole configuration. ParseInputConfig writes the collected lines to the log at
 * the end, and the loading functions supply it with a document and a label.
 */
#include "platform/input/input_config.h"

#include "platform/core/codec.h"
#include "platform/core/content_files.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Stops at the first bad item, with the names before it already in `out`. The callers tolerate
// this because the recorded problem makes them refuse the whole entry.
bool ReadNames(const Json& j, std::vector<std::string>& out, const std::string& at, std::vector<std::string>& problems) {
  if (!j.is_array()) {
    problems.push_back(at + ": expects a list of names, got " + DescribeJson(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string() || j[i].get<std::string>().empty()) {
      problems.push_back(at + "/" + std::to_string(i) + ": expects a name, got " + DescribeJson(j[i]));
      return false;
    }
    out.push_back(j[i].get<std::string>());
  }
  return true;
}

std::string Text(float v) {
  std::string s = std::to_string(v);
  // std::to_string gives six decimals: "0.150000" becomes "0.15", and "1000.000000" becomes
  // "1000." and then loses the point. The search stops at the point, so zeros of the whole part
  // survive.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

bool ReadNumber(const Json& entry, const char* key, float& out, float lo, float hi, const std::string& at,
                std::vector<std::string>& problems) {
  const auto it = entry.find(key);
  // An absent key counts as success and leaves `out` alone, so the default from AxisConfig stands.
  if (it == entry.end()) return true;
  // Compared as double, before the narrowing to float, so an oversized number is refused and not
  // converted. Both limits are allowed values.
  if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
    problems.push_back(at + "/" + key + ": expects a number " + Text(lo) + " … " + Text(hi) + ", got " +
                       DescribeJson(*it));
    return false;
  }
  out = it->get<float>();
  return true;
}

bool ReadAxis(const Json& j, AxisConfig& a, const std::string& at, std::vector<std::string>& problems) {
  // Success is judged by whether the list grew, since it may already hold problems of earlier
  // entries. Checking goes on after a problem, so one run can report several faults of the same
  // axis.
  const size_t before = problems.size();
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    problems.push_back(at + ": an axis is {\"name\": …, \"range\": [min, max], …}");
    return false;
  }
  a.name = j["name"].get<std::string>();
  for (const auto& [key, value] : j.items()) {
    const std::string here = at + "/" + key;
    if (key == "name") continue;
    if (key == "range") {
      // Equal ends are refused too, so an accepted axis has min below max, as the clamping in
      // DeviceInput needs.
      if (!value.is_array() || value.size() != 2 || !detail::IsNumber(value[0]) || !detail::IsNumber(value[1]) ||
          value[0].get<double>() >= value[1].get<double>()) {
        problems.push_back(here + ": expects [min, max] with min < max, got " + value.dump());
      } else {
        a.min = value[0].get<float>();
        a.max = value[1].get<float>();
      }
    } else if (key == "keys") {
      if (!value.is_object()) {
        problems.push_back(here + ": expects {\"negative\": [keys], \"positive\": [keys]}");
        continue;
      }
      for (const auto& [side, names] : value.items()) {
        if (side == "positive") ReadNames(names, a.positiveKeys, here + "/positive", problems);
        else if (side == "negative") ReadNames(names, a.negativeKeys, here + "/negative", problems);
        else problems.push_back(here + "/" + side + ": unknown key (\"positive\" or \"negative\")");
      }
    } else if (key == "sticks") {
      // The result is not needed here: a failure has added to `problems`, which the final
      // comparison sees.
      ReadNames(value, a.sticks, here, problems);
    } else if (key != "default" && key != "deadZone" && key != "scale" && key != "sensitivity" && key != "gravity") {
      // The number keys are only let through here and read after the loop. A new number setting
      // must be named in this condition as well, or it is refused as unknown.
      problems.push_back(here + ": unknown key");
    }
  }
  ReadNumber(j, "deadZone", a.deadZone, 0, 1, at, problems);
  ReadNumber(j, "scale", a.scale, -1000, 1000, at, problems);
  ReadNumber(j, "sensitivity", a.sensitivity, 0, 1000, at, problems);
  ReadNumber(j, "gravity", a.gravity, 0, 1000, at, problems);
  // Without a "default", the axis rests at the value of its range nearest 0: −1 … 1 gives 0, 2 … 5
  // gives 2, and −5 … −2 gives −2. This has to follow the loop, which is where the range is read.
  a.defaultValue = std::max(a.min, std::min(a.max, 0.0f));
  // The wide limits only check that it is a reasonable number; the axis's own range is tested
  // next, and only for a default that was written.
  if (ReadNumber(j, "default", a.defaultValue, -1e6f, 1e6f, at, problems) && j.contains("default") &&
      (a.defaultValue < a.min || a.defaultValue > a.max))
    problems.push_back(at + "/default: lies outside the axis range");
  return problems.size() == before;
}

bool ReadButton(const Json& j, ButtonConfig& b, const std::string& at, std::vector<std::string>& problems) {
  // As in ReadAxis, growth of the shared list marks failure. A button without "keys" is accepted
  // and can still be held through SetButton.
  const size_t before = problems.size();
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    problems.push_back(at + ": a button is {\"name\": …, \"keys\": [keys]}");
    return false;
  }
  b.name = j["name"].get<std::string>();
  for (const auto& [key, value] : j.items()) {
    if (key == "keys") ReadNames(value, b.keys, at + "/keys", problems);
    else if (key != "name") problems.push_back(at + "/" + key + ": unknown key");
  }
  return problems.size() == before;
}

}  // namespace

InputConfig ParseInputConfig(const Json& document, const std::string& label, Log& log) {
  InputConfig config;
  std::vector<std::string> problems;
  if (!document.is_object()) {
    log.Write(label + ": /: expects {\"axes\": […], \"buttons\": […]}, got " + DescribeJson(document));
    return config;
  }
  // Axes and buttons share one set of names here, so a button may not take the name of an axis
  // already accepted. Refused entries are not in these lists and do not block a later one of the
  // same name.
  auto duplicate = [&](const std::string& name) {
    for (const auto& a : config.axes)
      if (a.name == name) return true;
    for (const auto& b : config.buttons)
      if (b.name == name) return true;
    return false;
  };
  for (const auto& [key, value] : document.items()) {
    if (key != "axes" && key != "buttons") {
      problems.push_back("/" + key + ": unknown key (\"axes\" or \"buttons\")");
      continue;
    }
    if (!value.is_array()) {
      problems.push_back("/" + key + ": expects a list, got " + DescribeJson(value));
      continue;
    }
    for (size_t i = 0; i < value.size(); ++i) {
      const std::string at = "/" + key + "/" + std::to_string(i);
      if (key == "axes") {
        AxisConfig a;
        // The reader has already recorded why, so the entry is simply skipped.
        if (!ReadAxis(value[i], a, at, problems)) continue;
        if (duplicate(a.name)) problems.push_back(at + "/name: \"" + a.name + "\" is named twice (the first stays)");
        else config.axes.push_back(std::move(a));
      } else {
        ButtonConfig b;
        if (!ReadButton(value[i], b, at, problems)) continue;
        if (duplicate(b.name)) problems.push_back(at + "/name: \"" + b.name + "\" is named twice (the first stays)");
        else config.buttons.push_back(std::move(b));
      }
    }
  }
  for (const auto& p : problems) log.Write(label + ": " + p);
  return config;
}

InputConfig LoadInputConfig(const std::filesystem::path& file, Log& log) {
  // The file's parent serves as the content folder, so the log label reads "content/" and the file
  // name wherever that folder lies.
  return LoadInputConfig(ContentFolder(file.parent_path()), file.filename().string(), log);
}

InputConfig LoadInputConfig(const ContentFiles& files, std::string_view path, Log& log) {
  Json doc;
  std::string error;
  const std::string label = "content/" + std::string(path);
  if (!ReadJsonContent(files, path, doc, error)) {
    // An absent file is reported with the name of the place searched; for other failures the
    // reader's own error text is logged.
    log.Write(label + ": " + (error == "not found" ? "no input configuration in " + files.Name() : error) +
              " (no named axes or buttons)");
    return {};
  }
  return ParseInputConfig(doc, label, log);
}

}  // namespace platform
