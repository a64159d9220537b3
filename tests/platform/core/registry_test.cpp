/*
 * Checks that described C++ types can be filled from JSON content and reached by name. The fixture
 * registers an enum and two component types, since the content names them as strings. It then
 * wraps one component's JSON in a minimal template, compiles that and instantiates it. The tests
 * read the resulting members, or the log where a value was refused.
 */
#include <gtest/gtest.h>

#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

enum class Mode { Calm = 0, Wild = 3 };

struct Settings {
  float minDistance = 50;
  int count = 1;
  static void describe(TypeInfo<Settings>& t) { t.Field("minDistance", &Settings::minDistance).Field("count", &Settings::count); }
};

class Base : public Component {
 public:
  bool armed = false;
  // Left out of describe(), so content cannot set it; a change here shows that Hit() ran.
  int hits = 0;
  void Hit() { ++hits; }
  static void describe(TypeInfo<Base>& t) { t.Field("armed", &Base::armed).Method("Hit", &Base::Hit); }
};

class Derived : public Base {
 public:
  Mode mode = Mode::Calm;
  Color tint;
  Settings settings;
  std::vector<Settings> more;
  Curve curve;
  std::array<int, 3> slots{};
  static void describe(TypeInfo<Derived>& t) {
    t.Base<Base>()
        .Field("mode", &Derived::mode)
        .Field("tint", &Derived::tint)
        .Field("settings", &Derived::settings)
        .Field("more", &Derived::more)
        .Field("curve", &Derived::curve)
        .Field("slots", &Derived::slots);
  }
};

class Registry : public WorldTest {
 protected:
  Registry() {
    RegisterEnum<Mode>({{"Calm", Mode::Calm}, {"Wild", Mode::Wild}});
    RegisterType<Base>("Base");
    RegisterType<Derived>("Derived");
  }
  // Returns null when the compile yields no template. The template is kept in a member, so it
  // lives as long as the fixture and not just for this call.
  GameObject* Make(const Json& fields) {
    Json doc = {{"object", {{"name", "X"}, {"components", Json::array({fields})}}}};
    tmpl = world.GetResources().CompileTemplate(doc, "test");
    return tmpl ? world.Instantiate(*tmpl) : nullptr;
  }
  std::shared_ptr<const Template> tmpl;
};

TEST_F(Registry, FieldsOfEveryKindReadFromContent) {
  // Several values are partial on purpose: settings omits count, the second entry of "more" is
  // empty, and slots gives two of three numbers. The checks below can thus tell what was read from
  // what kept its default.
  GameObject* o = Make({{"type", "Derived"}, {"armed", true}, {"mode", "Wild"}, {"tint", "#ff000080"},
                        {"settings", {{"minDistance", 10}}}, {"more", Json::array({{{"count", 4}}, Json::object()})},
                        {"curve", Json::array({{0, 0}, {10, 1}})}, {"slots", {1, 2}}});
  ASSERT_TRUE(o);
  auto* d = o->GetComponent<Derived>();
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->armed);  // a base field
  EXPECT_EQ(d->mode, Mode::Wild);
  EXPECT_FLOAT_EQ(d->tint.r, 1.0f);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 = 0.502.
  EXPECT_NEAR(d->tint.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(d->settings.minDistance, 10.0f);
  EXPECT_EQ(d->settings.count, 1);
  ASSERT_EQ(d->more.size(), 2u);
  EXPECT_EQ(d->more[0].count, 4);
  EXPECT_FLOAT_EQ(d->more[1].minDistance, 50.0f);
  EXPECT_NEAR(d->curve.Evaluate(5), 0.5f, 0.05f);
  EXPECT_EQ(d->slots[1], 2);
  EXPECT_EQ(d->slots[2], 0);
  EXPECT_TRUE(d->CallMethod("Hit"));  // a base method
  EXPECT_EQ(d->hits, 1);
}

TEST_F(Registry, BadValuesAreRefusedOneByOne) {
  // Four fields are wrong in four ways, and the object must still be made: one refused value
  // neither stops the compile nor hides the messages about the others.
  GameObject* o = Make({{"type", "Derived"}, {"mode", "Frantic"}, {"settings", {{"minDistanse", 1}}}, {"slots", {1, 2, 3, 4}}, {"armed", 1}});
  ASSERT_TRUE(o);
  const Log& log = world.GetLog();
  EXPECT_TRUE(log.Contains("Derived.mode expects one of Calm, Wild, got string \"Frantic\""));
  EXPECT_TRUE(log.Contains("Derived.settings has no field \"minDistanse\""));
  EXPECT_TRUE(log.Contains("Derived.slots expects a list of at most 3 items"));
  EXPECT_TRUE(log.Contains("Derived.armed expects true or false, got number 1"));
}

TEST_F(Registry, BooleanMembersAreReadableByName) {
  GameObject* o = Make({{"type", "Derived"}, {"armed", true}});
  const Component& c = *o->GetComponent<Derived>();
  const FieldDesc* armed = c.Type().FindField("armed");
  ASSERT_TRUE(armed && armed->readBool);
  EXPECT_TRUE(armed->readBool(&c));
  // The enum field is found but carries no bool reader, so a caller has to test readBool before
  // calling it.
  EXPECT_FALSE(c.Type().FindField("mode")->readBool);
}

TEST_F(Registry, TypesAreFoundByName) {
  // Addresses are compared: the registry must hand out the very descriptor that TypeOf returns,
  // not an equal copy.
  EXPECT_EQ(TypeRegistry::Global().Find("Derived"), &TypeOf<Derived>());
  EXPECT_EQ(TypeRegistry::Global().Find("Nope"), nullptr);
}

}  // namespace
