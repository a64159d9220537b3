/*
 * Turns a controller document into lists of parameters, states and transitions that refer to each
 * other by index. The order of reading matters: conditions look up parameters, and defaultState
 * and transitions look up states, in the lists filled so far. A bad entry is reported and reading
 * goes on, so one pass can report several problems. After a problem the result may lack entries or
 * hold -1 indices, so it is fit for use only if none were added. The helpers build each message
 * from `at`, the JSON pointer of the entry being read.
 */
#include "platform/presentation/animator_controller.h"

#include <cmath>

#include "platform/core/codec.h"

namespace platform {

// Gives the first match or -1. Conditions store this index and Animator uses it for its own
// values, so the list must keep its order after parsing.
int AnimatorController::FindParameter(const std::string& parameter) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return int(i);
  return -1;
}

// Here -1 means not found, while in a transition's from it means any state; callers must tell the
// two apart.
int AnimatorController::FindState(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return int(i);
  return -1;
}

namespace {

// Catches misspelt keys, which would otherwise leave a default in place unnoticed: "sped" in the
// third state gives "/states/2/sped: unknown key". The callers check that j is an object first.
void UnknownKeys(const Json& j, std::initializer_list<const char*> known, const std::string& at,
                 std::vector<std::string>& problems) {
  for (const auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) problems.push_back(at + "/" + key + ": unknown key");
  }
}

// A missing key is no problem: out keeps the default it came with. A value of the wrong type is
// reported and leaves out unchanged as well.
bool ReadFloat(const Json& j, const char* key, float& out, const std::string& at, std::vector<std::string>& problems) {
  const auto it = j.find(key);
  if (it == j.end()) return false;
  if (!detail::IsNumber(it.value())) {
    problems.push_back(at + "/" + key + ": expects a number, got " + DescribeJson(*it));
    return false;
  }
  out = it->get<float>();
  return true;
}

// A missing, empty or non-string name is reported here and comes back empty, so lookups of from,
// to and parameter skip their own message for an empty name.
std::string ReadName(const Json& j, const char* key, const std::string& at, std::vector<std::string>& problems) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
    problems.push_back(at + "/" + key + ": expects a name");
    return {};
  }
  return it->get<std::string>();
}

void ReadParameters(const Json& list, AnimatorController& c, std::vector<std::string>& problems) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& p = list[i];
    const std::string at = "/parameters/" + std::to_string(i);
    if (!p.is_object()) {
      problems.push_back(at + ": a parameter is {\"name\", \"type\"}, got " + DescribeJson(p));
      continue;
    }
    UnknownKeys(p, {"name", "type", "default"}, at, problems);
    AnimatorParameter param;
    param.name = ReadName(p, "name", at, problems);
    const Json& typeValue = p.contains("type") ? p["type"] : Json::object();  // value() would throw on a number
    const std::string type = typeValue.is_string() ? typeValue.get<std::string>() : std::string();
    if (type == "int") param.type = ParameterType::Int;
    else if (type == "float") param.type = ParameterType::Float;
    else if (type == "bool") param.type = ParameterType::Bool;
    else if (type == "trigger") param.type = ParameterType::Trigger;
    else problems.push_back(at + "/type: expects one of int, float, bool, trigger, got " + DescribeJson(p.value("type", Json())));
    if (const auto d = p.find("default"); d != p.end()) {
      // A trigger takes no default, as both accepting branches turn it away. An int default is cut
      // towards zero: 2.7 becomes 2 and -2.7 becomes -2.
      if (d->is_boolean() && (param.type == ParameterType::Bool)) param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
      else if (detail::IsNumber(*d) && param.type != ParameterType::Bool && param.type != ParameterType::Trigger)
        param.defaultValue = param.type == ParameterType::Int ? std::trunc(d->get<float>()) : d->get<float>();
      else problems.push_back(at + "/default: does not fit a " + type + " parameter, got " + DescribeJson(*d));
    }
    // Tested before the push, or each parameter would find itself.
    if (c.FindParameter(param.name) >= 0) problems.push_back(at + "/name: \"" + param.name + "\" is named twice");
    c.parameters.push_back(param);
  }
}

// Returns at the first thing that does not fit. An unknown name leaves out.parameter at -1, which
// Animator::Holds treats as a condition that is not met.
void ReadCondition(const Json& j, const std::string& at, const AnimatorController& c, AnimatorCondition& out,
                   std::vector<std::string>& problems) {
  if (!j.is_object()) {
    problems.push_back(at + ": a condition is {\"parameter\", \"mode\", \"value\"}, got " + DescribeJson(j));
    return;
  }
  UnknownKeys(j, {"parameter", "mode", "value"}, at, problems);
  const std::string name = ReadName(j, "parameter", at, problems);
  out.parameter = c.FindParameter(name);
  if (out.parameter < 0) {
    if (!name.empty()) problems.push_back(at + "/parameter: no parameter \"" + name + "\" in this controller");
    return;
  }
  const ParameterType type = c.parameters[size_t(out.parameter)].type;
  if (type == ParameterType::Trigger) {
    // Only trigger conditions are given Set here, and Animator::Fire zeroes just the parameters
    // tested with Set, so bools and numbers keep their values through a transition.
    out.mode = ConditionMode::Set;
    if (j.contains("mode") || j.contains("value")) problems.push_back(at + ": a trigger condition has no mode or value");
    return;
  }
  const auto modeValue = j.find("mode");
  // An omitted mode means equals. A mode that is not a string is replaced by its description, so
  // it matches no branch and shows up in the message below.
  const std::string mode = modeValue == j.end() ? std::string("equals")
                           : modeValue->is_string() ? modeValue->get<std::string>()
                                                    : DescribeJson(*modeValue);
  if (mode == "equals") out.mode = ConditionMode::Equals;
  else if (mode == "notEquals" && type != ParameterType::Bool) out.mode = ConditionMode::NotEquals;
  else if (mode == "greater" && type != ParameterType::Bool) out.mode = ConditionMode::Greater;
  else if (mode == "less" && type != ParameterType::Bool) out.mode = ConditionMode::Less;
  else {
    problems.push_back(at + "/mode: \"" + mode + "\" does not fit a " +
                       (type == ParameterType::Bool ? "bool parameter (equals)" : "number (equals, notEquals, greater, less)"));
    return;
  }
  const auto v = j.find("value");
  if (v == j.end() || (type == ParameterType::Bool ? !v->is_boolean() : !detail::IsNumber(*v))) {
    problems.push_back(at + "/value: expects " + (type == ParameterType::Bool ? "true or false" : "a number"));
    return;
  }
  // Bools become 1 or 0, the same numbers Animator::SetBool stores, so Equals can compare them
  // exactly.
  out.value = v->is_boolean() ? (v->get<bool>() ? 1.0f : 0.0f) : v->get<float>();
}

}  // namespace

AnimatorController ParseAnimatorController(const Json& document, const std::string& name,
                                           std::vector<std::string>& problems) {
  AnimatorController c;
  c.name = name;
  if (!document.is_object()) {
    problems.push_back("/: an animator controller is {\"parameters\", \"states\", \"transitions\"}, got " + DescribeJson(document));
    return c;
  }
  UnknownKeys(document, {"parameters", "states", "transitions", "defaultState", "defaultTime"}, "", problems);
  if (const auto p = document.find("parameters"); p != document.end()) {
    if (p->is_array()) ReadParameters(*p, c, problems);
    else problems.push_back("/parameters: expects a list");
  }
  const auto states = document.find("states");
  // An empty list is refused because defaultState starts at index 0, which has to exist.
  if (states == document.end() || !states->is_array() || states->empty()) {
    problems.push_back("/states: expects a list of one or more states");
    return c;
  }
  for (size_t i = 0; i < states->size(); ++i) {
    const Json& s = (*states)[i];
    const std::string at = "/states/" + std::to_string(i);
    AnimatorState state;
    if (!s.is_object()) {
      problems.push_back(at + ": a state is {\"name\", \"clip\"}, got " + DescribeJson(s));
      continue;
    }
    UnknownKeys(s, {"name", "clip", "speed", "loop"}, at, problems);
    state.name = ReadName(s, "name", at, problems);
    if (s.contains("clip")) state.clip = ReadName(s, "clip", at, problems);
    ReadFloat(s, "speed", state.speed, at, problems);
    if (const auto loop = s.find("loop"); loop != s.end()) {
      if (loop->is_boolean()) state.loop = loop->get<bool>();
      else problems.push_back(at + "/loop: expects true or false");
    }
    // Names must be unique: FindState returns the first match, so a second state of that name
    // could not be reached by name.
    if (c.FindState(state.name) >= 0) problems.push_back(at + "/name: \"" + state.name + "\" is named twice");
    c.states.push_back(state);
  }
  if (const auto d = document.find("defaultState"); d != document.end()) {
    c.defaultState = d->is_string() ? c.FindState(d->get<std::string>()) : -1;
    if (c.defaultState < 0) {
      problems.push_back("/defaultState: names no state of this controller, got " + DescribeJson(*d));
      c.defaultState = 0;
    }
  }
  ReadFloat(document, "defaultTime", c.defaultTime, "", problems);
  if (const auto list = document.find("transitions"); list != document.end()) {
    if (!list->is_array()) problems.push_back("/transitions: expects a list");
    // Repeats the list test because the message above does not end the parse.
    for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
      const Json& t = (*list)[i];
      const std::string at = "/transitions/" + std::to_string(i);
      if (!t.is_object()) {
        problems.push_back(at + ": a transition is {\"from\", \"to\", \"conditions\"}, got " + DescribeJson(t));
        continue;
      }
      UnknownKeys(t, {"from", "to", "conditions", "exitTime", "duration", "offset", "mirror", "toSelf"}, at, problems);
      AnimatorTransition tr;
      const std::string from = ReadName(t, "from", at, problems);
      const std::string to = ReadName(t, "to", at, problems);
      // "*" is stored as -1, the same number FindState gives for an unknown name, so the check
      // below looks at the text of from as well before it reports.
      tr.from = from == "*" ? -1 : c.FindState(from);
      tr.to = c.FindState(to);
      if (from != "*" && tr.from < 0 && !from.empty()) problems.push_back(at + "/from: no state \"" + from + "\"");
      if (tr.to < 0 && !to.empty()) problems.push_back(at + "/to: no state \"" + to + "\"");
      if (const auto conds = t.find("conditions"); conds != t.end()) {
        if (!conds->is_array()) problems.push_back(at + "/conditions: expects a list");
        for (size_t k = 0; conds->is_array() && k < conds->size(); ++k) {
          AnimatorCondition cond;
          ReadCondition((*conds)[k], at + "/conditions/" + std::to_string(k), c, cond, problems);
          // Added even if it could not be read, so the check for missing conditions below does not
          // raise a second message about the same entry.
          tr.conditions.push_back(cond);
        }
      }
      ReadFloat(t, "exitTime", tr.exitTime, at, problems);
      ReadFloat(t, "duration", tr.duration, at, problems);
      ReadFloat(t, "offset", tr.offset, at, problems);
      // Pairs each key with the field it fills so both flags share one check. An absent key keeps
      // the default: false for mirror, true for toSelf.
      for (auto [key, flag] : {std::pair{"mirror", &tr.mirror}, std::pair{"toSelf", &tr.toSelf}}) {
        const auto it = t.find(key);
        if (it == t.end()) continue;
        if (it->is_boolean()) *flag = it->get<bool>();
        else problems.push_back(at + "/" + key + ": expects true or false");
      }
      // An exitTime below 0 counts as none; without conditions either, Animator::Holds would be
      // true at each step.
      if (tr.conditions.empty() && tr.exitTime < 0)
        problems.push_back(at + ": a transition needs conditions or an exitTime (else it fires every frame)");
      if (tr.duration < 0) problems.push_back(at + "/duration: expects seconds ≥ 0");
      c.transitions.push_back(std::move(tr));
    }
  }
  return c;
}

}  // namespace platform
