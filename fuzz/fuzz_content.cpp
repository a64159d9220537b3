// Fuzzes the content compiler: the input is a scene file; what compiles is made into objects of a
// World (every field value applied), run for a frame and destroyed. Templates it names come from
// content/. A component type of the fuzzer's own has a field of every value form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parse_input.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace {

using namespace platform;

enum class Kind { Small, Large };

struct Entry {
  std::string label;
  Vec3 offset{0, 0, 0};
  static void describe(TypeInfo<Entry>& t) { t.Field("label", &Entry::label).Field("offset", &Entry::offset); }
};

// A scene file sets a field by the name given in describe, so a member left out of that chain is
// never reached by the fuzzer. Ping and Take do nothing; they exist so that a method name in the
// input can resolve, one without an argument and one taking a float.
class EveryField : public Component {
 public:
  bool flag = false;
  int count = 0;
  float amount = 0;
  double precise = 0;
  std::string text;
  Vec2 size{0, 0};
  Vec3 offset{0, 0, 0};
  Vec4 plane{0, 0, 0, 0};
  Quat turn{1, 0, 0, 0};
  Color tint;
  Curve curve;
  Kind kind = Kind::Small;
  Ref<GameObject> other;
  Ref<Transform> place;
  Ref<EveryField> peer;
  std::vector<Ref<GameObject>> list;
  std::vector<Entry> entries;
  std::array<float, 3> three{};
  TemplateRef prefab;
  MethodBinding onClick;
  CallArg argument;

  void Ping() {}
  void Take(float) {}

  static void describe(TypeInfo<EveryField>& t) {
    t.Field("flag", &EveryField::flag)
        .Field("count", &EveryField::count)
        .Field("amount", &EveryField::amount)
        .Field("precise", &EveryField::precise)
        .Field("text", &EveryField::text)
        .Field("size", &EveryField::size)
        .Field("offset", &EveryField::offset)
        .Field("plane", &EveryField::plane)
        .Field("turn", &EveryField::turn)
        .Field("tint", &EveryField::tint)
        .Field("curve", &EveryField::curve)
        .Field("kind", &EveryField::kind)
        .Field("other", &EveryField::other)
        .Field("place", &EveryField::place)
        .Field("peer", &EveryField::peer)
        .Field("list", &EveryField::list)
        .Field("entries", &EveryField::entries)
        .Field("three", &EveryField::three)
        .Field("prefab", &EveryField::prefab)
        .Field("onClick", &EveryField::onClick)
        .Field("argument", &EveryField::argument)
        .Method("Ping", &EveryField::Ping)
        .Method("Take", &EveryField::Take);
  }
};

World& TheWorld() {
  // The world is built at the first input and kept for every later one, so the two registrations
  // run once per process. It is never deleted, which leaves no teardown at exit.
  static World* world = [] {
    RegisterEnum<Kind>({{"Small", Kind::Small}, {"Large", Kind::Large}});
    RegisterType<EveryField>("EveryField");
    return new World(WorldOptions{SKYHOP_CONTENT_DIR, /*echoLog=*/false});
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  Json document;
  if (!fuzz::ParseInput(data, size, document)) return 0;
  // The same document goes through both compilers, as a scene and as a template, and either result
  // may be null. Whatever compiles is instantiated into the same world before the frame runs.
  const auto scene = world.GetResources().CompileScene(document, "fuzz.json");
  if (const auto tmpl = world.GetResources().CompileTemplate(document, "fuzz.json")) world.Instantiate(*tmpl);
  if (scene) world.Instantiate(*scene);
  world.Frame(1.0 / 60.0);
  // Only objects without a parent are destroyed here; children are left to go with their root. The
  // null test skips empty entries of the list.
  for (const auto& object : world.Objects())
    if (object && !object->GetTransform().Parent()) world.Destroy(*object);
  // This second frame lets anything the Destroy calls left pending finish before the next input
  // reuses the world.
  world.Frame(1.0 / 60.0);
  // The world outlives the input, so its messages would otherwise pile up over the run.
  world.GetLog().Clear();
  return 0;
}
