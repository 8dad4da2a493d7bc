#pragma once
// Registry keys and metatable slots shared by object boxes and class registration.
namespace zt::lua::detail {

// Marks a metatable as the instance metatable of a bound class (value: true).
const void* BoxMarkerKey();
// Metatable slot of the table {[base class key] = Caster*} of a class's direct bases.
const void* CastsKey();

struct Caster {
  void* (*cast)(void*);
};

template <class D, class B>
void* CastToBase(void* object) {
  return static_cast<B*>(static_cast<D*>(object));
}

template <class D, class B>
inline constexpr Caster kCaster{&CastToBase<D, B>};

}  // namespace zt::lua::detail
