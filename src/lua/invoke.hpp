#pragma once
// Turning C++ callables into Lua functions. A bound callable lives in a userdata upvalue of a
// C closure; the closure reads the arguments with the stack traits, calls, and pushes the
// results, all inside the error boundary. Argument errors name the function and the argument:
//   bad argument #2 to 'Util.Md5' (string expected, got number)
// Methods count arguments after self (Lua's own convention), and report self separately:
//   Foo.Bar: object has been destroyed
//   bad self to 'Foo.Bar' (Foo expected, got nil; call it with ':')
#include <lua.hpp>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "lua/object.hpp"
#include "lua/protect.hpp"
#include "lua/stack.hpp"

namespace zt::lua {

enum class CallKind { Function, Method, Getter, Setter, StaticGetter, StaticSetter };

namespace detail {

// ---- signatures --------------------------------------------------------------------------
// Sig<F>::Args is the parameter list as Lua sees it; a member function's object comes first.
template <class F>
struct Sig;

template <class R, class... A>
struct Sig<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Sig<R (*)(A...) noexcept> : Sig<R (*)(A...)> {};
template <class R, class... A>
struct Sig<R(A...)> : Sig<R (*)(A...)> {};

template <class R, class C, class... A>
struct Sig<R (C::*)(A...)> {
  using Result = R;
  using Args = std::tuple<C&, A...>;
};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...) const> {
  using Result = R;
  using Args = std::tuple<const C&, A...>;
};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...) noexcept> : Sig<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Sig<R (C::*)(A...) const noexcept> : Sig<R (C::*)(A...) const> {};

// Lambdas and function objects: the call operator without the functor itself.
template <class Tuple>
struct DropFirst;
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
  using Type = std::tuple<Rest...>;
};
template <class F>
requires requires {
  &F::operator();
}
struct Sig<F> {
  using Result = typename Sig<decltype(&F::operator())>::Result;
  using Args = typename DropFirst<typename Sig<decltype(&F::operator())>::Args>::Type;
};

// ---- arguments ---------------------------------------------------------------------------
template <class A>
inline constexpr bool kIsStateArg = std::is_same_v<std::remove_cvref_t<A>, lua_State*>;

// A reference to a class type without its own traits is a bound object.
template <class A>
concept ObjectReference = std::is_lvalue_reference_v<A> && std::is_class_v<std::remove_cvref_t<A>> &&
    !HasStack<std::remove_cvref_t<A>>;

template <class A>
struct Arg {
  using Value = std::remove_cvref_t<A>;
  using Held = Value;
  static Held Read(lua_State* L, int index) { return Stack<Value>::Get(L, index); }
  static decltype(auto) Pass(Held& held) {
    if constexpr (std::is_lvalue_reference_v<A>) {
      return static_cast<A>(held);
    } else {
      return std::move(held);
    }
  }
};

template <ObjectReference A>
struct Arg<A> {
  using Value = std::remove_cvref_t<A>;
  using Held = Value*;
  static Held Read(lua_State* L, int index) {
    return static_cast<Held>(LiveObjectAs(L, index, ClassKey<Value>(), typeid(Value).name()));
  }
  static A Pass(Held held) { return *held; }
};

template <class A>
requires kIsStateArg<A>
struct Arg<A> {
  using Held = lua_State*;
  static Held Read(lua_State* L, int) { return L; }
  static Held Pass(Held held) { return held; }
};

// Stack positions of the parameters (a lua_State* parameter takes no Lua value).
template <class... A>
constexpr std::array<int, sizeof...(A)> ArgPositions() {
  std::array<int, sizeof...(A)> positions{};
  [[maybe_unused]] int next = 1;
  std::size_t i = 0;
  ((positions[i++] = next, next += kIsStateArg<A> ? 0 : 1), ...);
  return positions;
}

// ---- bindings ----------------------------------------------------------------------------
struct BindingHeader {
  std::string owner;   // class name as Lua sees it ("Util")
  std::string member;  // member name ("GetTime")
  CallKind kind;
  std::string Qualified() const { return owner.empty() ? member : owner + "." + member; }
};

template <class F>
struct Binding {
  BindingHeader header;
  F fn;
};

// Rewrites a conversion failure into the message that names the function and the argument.
[[noreturn]] void ThrowArgumentError(lua_State* L, const BindingHeader& binding, int position,
                                     const TypeMismatch& error);

template <class A>
typename Arg<A>::Held ReadArg(lua_State* L, const BindingHeader& binding, int position) {
  try {
    return Arg<A>::Read(L, position);
  } catch (const TypeMismatch& error) {
    ThrowArgumentError(L, binding, position, error);
  }
}

template <class T>
int PushResults(lua_State* L, T&& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (ResultCount<V>::value == 1) {
    EnsureStack(L, 1);
    Stack<PushedType<V>>::Push(L, value);
    return 1;
  } else {
    EnsureStack(L, static_cast<int>(std::tuple_size_v<V>));
    std::apply([L](const auto&... each) { (PushValue(L, each), ...); }, value);
    return static_cast<int>(std::tuple_size_v<V>);
  }
}

template <class F, class... A, std::size_t... I>
int CallWithArgs(lua_State* L, const BindingHeader& binding, F& fn, std::tuple<A...>*,
                 std::index_sequence<I...>) {
  [[maybe_unused]] constexpr auto positions = ArgPositions<A...>();
  // Braced initialisation reads the arguments left to right.
  std::tuple<typename Arg<A>::Held...> held{ReadArg<A>(L, binding, positions[I])...};
  using R = decltype(std::invoke(fn, Arg<A>::Pass(std::get<I>(held))...));
  if constexpr (std::is_void_v<R>) {
    std::invoke(fn, Arg<A>::Pass(std::get<I>(held))...);
    return 0;
  } else {
    return PushResults(L, std::invoke(fn, Arg<A>::Pass(std::get<I>(held))...));
  }
}

// The binding owned by the running closure's first upvalue.
void* BindingOf(lua_State* L);

template <class F>
int InvokeBody(lua_State* L) {
  auto* binding = static_cast<Binding<F>*>(BindingOf(L));
  using Args = typename Sig<F>::Args;
  return CallWithArgs(L, binding->header, binding->fn, static_cast<Args*>(nullptr),
                      std::make_index_sequence<std::tuple_size_v<Args>>{});
}

template <class F>
void DestroyBinding(void* binding) {
  delete static_cast<Binding<F>*>(binding);
}

// Pushes the userdata that owns a heap binding (freed by its __gc).
void PushBindingHolder(lua_State* L, void* binding, void (*destroy)(void*));

}  // namespace detail

// Pushes `fn` as a Lua function. `owner` and `member` name it in error messages.
template <class F>
void PushFunction(lua_State* L, F fn, std::string owner, std::string member,
                  CallKind kind = CallKind::Function) {
  using Stored = std::decay_t<F>;
  detail::EnsureStack(L, 3);
  auto* binding = new detail::Binding<Stored>{
      detail::BindingHeader{std::move(owner), std::move(member), kind}, std::move(fn)};
  detail::PushBindingHolder(L, binding, &detail::DestroyBinding<Stored>);
  lua_pushcclosure(L, &Boundary<&detail::InvokeBody<Stored>>, 1);
}

// std::function travels both ways: pushed, it becomes a Lua function; read, a Lua function
// (or nil, giving an empty std::function) becomes a std::function doing a protected call.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  static void Push(lua_State* L, const std::function<R(A...)>& fn) {
    if (!fn) {
      lua_pushnil(L);
      return;
    }
    PushFunction(L, fn, "", "callback");
  }
  static std::function<R(A...)> Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    Function fn = Stack<Function>::Get(L, index);
    return [fn = std::move(fn)](A... args) -> R {
      if constexpr (std::is_void_v<R>) {
        fn.Call(args...);
      } else {
        return fn.template Call<R>(args...);
      }
    };
  }
};

}  // namespace zt::lua
