#pragma once
// Registration of component and record types: the fields scenes may set and the methods that may
// be called by name. Each type lists them in one function of its own:
//
//   void BreakLogic::describe(TypeInfo<BreakLogic>& t) {
//     t.Field("Is_Breaks", &BreakLogic::Is_Breaks)
//      .Field("ThrotleStickGo", &BreakLogic::ThrotleStickGo)
//      .Method("Call_Break", &BreakLogic::Call_Break);
//   }
//   ...  RegisterType<BreakLogic>("BreakLogic");   // once, at start-up
//
// A derived type adds its base's fields and methods with t.Base<Base>().
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/codec.h"
#include "platform/core/type_desc.h"
#include "platform/core/type_of.h"

namespace platform {

namespace detail {
template <class... A>
struct FirstArg {
  using type = void;
};
template <class A>
struct FirstArg<A> {
  using type = A;
};
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const CallArg& a) { return std::get<float>(a.value); }
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const CallArg& a) { return std::get<int>(a.value); }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const CallArg& a) { return std::get<bool>(a.value); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& Get(const CallArg& a) { return std::get<std::string>(a.value); }
};
template <>
struct ArgTraits<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static GameObject* Get(const CallArg& a) { return std::get<Ref<GameObject>>(a.value).Get(); }
};
template <>
struct ArgTraits<Ref<GameObject>> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Ref<GameObject> Get(const CallArg& a) { return std::get<Ref<GameObject>>(a.value); }
};

// A field's accessors, a method's call and a type's factory are named types or plain functions
// rather than lambdas: std::function keeps the type name of what it holds, and a lambda's spells
// out the whole function it was made in (some 300 bytes for each accessor of every field:
// together a third of the game's read-only data).
template <class Root, class C, class M>
struct FieldApply {
  M C::*member;
  void operator()(void* self, const Json& j, const ValueContext& ctx) const {
    Codec<M>::Read(j, static_cast<C*>(static_cast<Root*>(self))->*member, ctx);
  }
};
template <class Root, class C, class M>
struct FieldSave {
  M C::*member;
  Json operator()(const void* self, const SaveContext& ctx) const {
    return Codec<M>::Write(static_cast<const C*>(static_cast<const Root*>(self))->*member, ctx);
  }
};
template <class Root, class C>
struct FieldReadBool {
  bool C::*member;
  bool operator()(const void* self) const { return static_cast<const C*>(static_cast<const Root*>(self))->*member; }
};
template <class C, class R, class... A>
struct MethodCall {
  R (C::*fn)(A...);
  void operator()(Component& c, [[maybe_unused]] const CallArg& a) const {
    if constexpr (sizeof...(A) == 0) (static_cast<C&>(c).*fn)();
    else (static_cast<C&>(c).*fn)(ArgTraits<std::remove_cvref_t<typename FirstArg<A...>::type>>::Get(a));
  }
};
template <class T>
std::unique_ptr<Component> Create() {
  return std::unique_ptr<Component>(new T());
}
}  // namespace detail

template <class T>
class TypeInfo {
 public:
  // Fields and methods take `self` as a pointer to Root: the Component for component types, the
  // record itself for records; a base's registrations then serve every derived type.
  using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;

  TypeInfo(std::vector<FieldDesc>& fields, std::vector<MethodDesc>* methods)
      : fields_(fields), methods_(methods) {}

  /// A field that scenes and templates may set.
  template <class C, class M>
  TypeInfo& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
    FieldDesc f;
    f.name = std::move(name);
    f.kind = Codec<M>::Name();
    f.check = &Codec<M>::Check;
    f.apply = detail::FieldApply<Root, C, M>{member};
    f.save = detail::FieldSave<Root, C, M>{member};
    if constexpr (std::is_same_v<M, bool>) f.readBool = detail::FieldReadBool<Root, C>{member};
    for (auto& existing : fields_)
      if (existing.name == f.name) {
        existing = std::move(f);  // a derived type may re-register a base field
        return *this;
      }
    fields_.push_back(std::move(f));
    return *this;
  }

  /// A method callable by name: no argument, or one float, int, bool, string or object.
  template <class C, class R, class... A>
  TypeInfo& Method(std::string name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<Component, T>, "only components have methods callable by name");
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodDesc m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) m.arg = ArgKind::None;
    else m.arg = detail::ArgTraits<std::remove_cvref_t<typename detail::FirstArg<A...>::type>>::kind;
    m.call = detail::MethodCall<C, R, A...>{fn};
    methods_->push_back(std::move(m));
    return *this;
  }

  /// Adds the fields and methods of base type B (its own describe function).
  template <class B>
  TypeInfo& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    TypeInfo<B> base(fields_, methods_);
    B::describe(base);
    return *this;
  }

 private:
  template <class C>
  static C* Self(void* self) {
    return static_cast<C*>(static_cast<Root*>(self));
  }

  std::vector<FieldDesc>& fields_;
  std::vector<MethodDesc>* methods_;
};

/// Registers component type T under `name` with its fields and methods (T::describe, if any).
/// Registering the same type again only renames it.
template <class T>
void RegisterType(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeDesc& desc = MutableTypeOf<T>();
  desc.name = std::move(name);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    desc.create = &detail::Create<T>;
  if (!desc.described) {
    desc.described = true;
    if constexpr (requires(TypeInfo<T>& t) { T::describe(t); }) {
      TypeInfo<T> info(desc.fields, &desc.methods);
      T::describe(info);
    }
  }
  TypeRegistry::Global().Add(desc);
}

template <class S>
const RecordDesc& RecordOf() {
  static RecordDesc desc = [] {
    RecordDesc d;
    TypeInfo<S> info(d.fields, nullptr);
    if constexpr (requires(TypeInfo<S>& t) { S::describe(t); }) S::describe(info);
    else ExternalRecord<S>::describe(info);
    d.described = true;
    return d;
  }();
  return desc;
}

}  // namespace platform
