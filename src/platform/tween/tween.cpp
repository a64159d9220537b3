/*
 * Turns tween requests with named arguments into definitions and passes them to the TweenService
 * of the target's world. The To and From methods all go through Request, which finds the object,
 * then the service, and only then lets an ArgReader build the TweenDef. Bad arguments are logged
 * and do not stop the request. The Stop methods take the same route to the service but stay silent
 * when there is none.
 */
#include "platform/tween/tween.h"

#include "platform/core/world.h"
#include "platform/tween/tween_service.h"

namespace platform {

namespace {

// Used only for log messages. Value tweens have a single request, so `from` makes no difference to
// them.
const char* RequestName(TweenKind kind, bool from) {
  switch (kind) {
    case TweenKind::Move: return from ? "MoveFrom" : "MoveTo";
    case TweenKind::Scale: return from ? "ScaleFrom" : "ScaleTo";
    case TweenKind::Rotate: return from ? "RotateFrom" : "RotateTo";
    case TweenKind::Value: return "ValueTo";
  }
  return "Tween";
}

// Like ParseEase, writes `loop` only on a match, so the caller's earlier value survives an unknown
// name.
bool ParseLoop(std::string_view name, LoopType& loop) {
  constexpr std::pair<std::string_view, LoopType> kLoops[] = {
      {"none", LoopType::None}, {"loop", LoopType::Loop}, {"pingPong", LoopType::PingPong}};
  for (const auto& [text, value] : kLoops)
    if (SameNameIgnoringCase(name, text)) {
      loop = value;
      return true;
    }
  return false;
}

/// Reads the arguments of one request into a definition, reporting what does not fit.
class ArgReader {
 public:
  ArgReader(TweenKind kind, bool from, GameObject& object) : kind_(kind), from_(from), object_(object) {
    def_.kind = kind;
    def_.from = from;
    def_.object = &object;
  }

  // Applies the arguments in the order of Items(), so a later one can override an earlier one:
  // "position" followed by "x" replaces just the x, while "x" followed by "position" loses it. A
  // request that names no coordinate is reported but still returned. Value tweens are exempt
  // because they use valueFrom and valueTo, not axes.
  TweenDef Read(const TweenArgs& args) {
    for (const auto& [name, value] : args.Items()) ReadOne(name, value);
    if (kind_ != TweenKind::Value && def_.axes == 0)
      Warn(std::string("names no coordinate (\"x\", \"y\", \"z\" or \"") + VectorArg() + "\"); nothing moves");
    return def_;
  }

 private:
  // Meaningful only for moves, scales and rotations; callers rule out value tweens first, which
  // would otherwise get "rotation".
  const char* VectorArg() const {
    return kind_ == TweenKind::Move ? "position" : kind_ == TweenKind::Scale ? "scale" : "rotation";
  }

  // Handles one argument. The get_if pointers are null unless the value holds that very type, so
  // each branch tests the one it needs. Returning through WrongKind leaves the definition as it
  // was.
  void ReadOne(const std::string& name, const TweenValue& value) {
    const auto is = [&](std::string_view n) { return SameNameIgnoringCase(name, n); };
    const TweenValue::Variant& v = value.Get();
    const double* number = std::get_if<double>(&v);
    const bool* flag = std::get_if<bool>(&v);
    const std::string* text = std::get_if<std::string>(&v);
    const Ref<GameObject>* object = std::get_if<Ref<GameObject>>(&v);

    if (kind_ != TweenKind::Value && (is("x") || is("y") || is("z"))) {
      if (!number) return WrongKind(name, value, "a number");
      const int k = is("x") ? 0 : is("y") ? 1 : 2;
      def_.values[k] = float(*number);
      // Marks the coordinate as driven, one bit each: "z" gives k = 2 and sets bit value 4. Naming
      // "x" and "z" sets 1 and 4, and y stays out of the mask.
      def_.axes |= uint8_t(1u << k);
    } else if (kind_ != TweenKind::Value && is(VectorArg())) {
      if (const Vec3* vector = std::get_if<Vec3>(&v)) def_.values = *vector;
      else if (number && kind_ == TweenKind::Scale) def_.values = Vec3(float(*number));
      else return WrongKind(name, value, kind_ == TweenKind::Scale ? "a vector or a number" : "a vector");
      // A whole vector drives all three axes, whatever single coordinates were named before.
      def_.axes = kTweenXYZ;
    } else if (kind_ == TweenKind::Value && (is("from") || is("to"))) {
      if (!number) return WrongKind(name, value, "a number");
      (is("from") ? def_.valueFrom : def_.valueTo) = float(*number);
    } else if (is("time") || is("delay")) {
      if (!number) return WrongKind(name, value, "a number of seconds");
      // Written as a negation so that NaN is reported too. This only warns; the number is stored
      // as given.
      if (!(*number >= 0)) Warn("\"" + name + "\" of " + std::to_string(*number) + " s counts as 0");
      (is("time") ? def_.seconds : def_.delaySeconds) = *number;
    } else if (is("easetype")) {
      // An Ease value is taken directly and text goes through ParseEase. A failed parse leaves
      // def_.ease alone, so the warning can name the ease that stays in use.
      if (const Ease* ease = std::get_if<Ease>(&v)) def_.ease = *ease;
      else if (!text) return WrongKind(name, value, "an ease name");
      else if (!ParseEase(*text, def_.ease))
        Warn("unknown ease \"" + *text + "\"; using \"" + std::string(EaseName(def_.ease)) + "\"");
    } else if (is("looptype")) {
      if (const LoopType* loop = std::get_if<LoopType>(&v)) def_.loop = *loop;
      else if (!text) return WrongKind(name, value, "\"none\", \"loop\" or \"pingPong\"");
      else if (!ParseLoop(*text, def_.loop)) Warn("unknown loop type \"" + *text + "\"; it runs once");
    } else if (is("islocal") || is("ignoretimescale")) {
      if (!flag) return WrongKind(name, value, "true or false");
      (is("islocal") ? def_.local : def_.realTime) = *flag;
    } else if (is("name") || is("onupdate") || is("oncomplete")) {
      if (!text) return WrongKind(name, value, "a string");
      (is("name") ? def_.name : is("onupdate") ? def_.onUpdate : def_.onComplete) = *text;
    } else if (is("onupdatetarget") || is("oncompletetarget")) {
      if (!object) return WrongKind(name, value, "an object");
      if (!*object) Warn("\"" + name + "\" is missing (destroyed or never set); its callback is not called");
      (is("onupdatetarget") ? def_.onUpdateTarget : def_.onCompleteTarget) = *object;
      if (!*object) (is("onupdatetarget") ? def_.onUpdate : def_.onComplete).clear();
    } else {
      // Names that belong to another kind also end up here, such as "x" on a value tween or "from"
      // on a move.
      Warn("unknown argument \"" + name + "\"");
    }
  }

  void WrongKind(const std::string& name, const TweenValue& value, const char* wanted) {
    Warn("\"" + name + "\" takes " + wanted + ", given " + value.KindName() + "; left out");
  }

  // Prefixes each message with the request and the object's path, as in: Tween.MoveTo on "path":
  // text. The object must therefore belong to a world.
  void Warn(const std::string& text) {
    object_.GetWorld().GetLog().Write(std::string("Tween.") + RequestName(kind_, from_) + " on \"" +
                                      object_.GetTransform().Path() + "\": " + text);
  }

  TweenKind kind_;
  bool from_;
  // Held by reference, so a reader must not outlive the object; Describe uses it as a temporary.
  GameObject& object_;
  TweenDef def_;
};

// Returns null after logging, so callers must check the result. `request` is only the name shown
// in the message.
TweenService* ServiceOf(GameObject& object, const char* request) {
  TweenService* service = object.GetWorld().Get<TweenService>();
  if (!service)
    object.GetWorld().GetLog().Write(std::string("Tween.") + request + " on \"" + object.GetTransform().Path() +
                                     "\": the world has no TweenService; add it at start-up");
  return service;
}

}  // namespace

// Only builds the definition: it starts nothing and needs no TweenService.
TweenDef Tween::Describe(TweenKind kind, bool from, GameObject& object, const TweenArgs& args) {
  return ArgReader(kind, from, object).Read(args);
}

// The target comes first because the world is reached through it. The service is looked up before
// the arguments are read, so without one just its absence is logged, not problems in the arguments
// as well. Both failures return 0.
TweenId Tween::Request(TweenKind kind, bool from, TweenTarget target, const TweenArgs& args) {
  GameObject* object = target.Object();
  if (!object) return 0;
  TweenService* service = ServiceOf(*object, RequestName(kind, from));
  return service ? service->Start(Describe(kind, from, *object, args)) : 0;
}

// These wrappers differ only in the kind and the `from` flag they pass on.
TweenId Tween::MoveTo(TweenTarget target, const TweenArgs& args) { return Request(TweenKind::Move, false, target, args); }
TweenId Tween::MoveFrom(TweenTarget target, const TweenArgs& args) { return Request(TweenKind::Move, true, target, args); }
TweenId Tween::ScaleTo(TweenTarget target, const TweenArgs& args) { return Request(TweenKind::Scale, false, target, args); }
TweenId Tween::ScaleFrom(TweenTarget target, const TweenArgs& args) { return Request(TweenKind::Scale, true, target, args); }
TweenId Tween::RotateTo(TweenTarget target, const TweenArgs& args) { return Request(TweenKind::Rotate, false, target, args); }
TweenId Tween::RotateFrom(TweenTarget target, const TweenArgs& args) {
  return Request(TweenKind::Rotate, true, target, args);
}
// The flag is false here because the start of a value tween comes from its "from" argument.
TweenId Tween::ValueTo(TweenTarget target, const TweenArgs& args) { return Request(TweenKind::Value, false, target, args); }

// A missing target or a world without the service makes this a silent no-op, so it can be called
// whether or not anything was started.
void Tween::Stop(TweenTarget target) {
  GameObject* object = target.Object();
  if (!object) return;
  if (TweenService* service = object->GetWorld().Get<TweenService>()) service->Stop(*object);
}

void Tween::Stop(TweenTarget target, std::string_view name) {
  GameObject* object = target.Object();
  if (!object) return;
  if (TweenService* service = object->GetWorld().Get<TweenService>()) service->Stop(*object, name);
}

// Takes the world directly because there is no target to reach it through.
void Tween::StopByName(World& world, std::string_view name) {
  if (TweenService* service = world.Get<TweenService>()) service->StopByName(name);
}

}  // namespace platform
